#pragma once

#include <cstdint>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz {

// Text frame and video frame of the early and the late delay measurement.
struct DelayMeasurements {
  int32_t firstTextFrame = 0;
  int32_t firstVideoFrame = 0;
  int32_t secondTextFrame = 0;
  int32_t secondVideoFrame = 0;
};

// The correction is defined only when both pairs grow: T2 > T1 and V2 > V1.
bool MeasurementsInOrder(const DelayMeasurements& m);

// The delay (text minus video) interpolated for text frame f; the corrected frame is f minus it.
int32_t GeometricDelay(const DelayMeasurements& m, int32_t f);

// `encoding` is the document's, for the per-line prompt's quote of a line.
void ApplyGeometricShift(LineList& lines, MessageBoxes& boxes, const DelayMeasurements& m,
                         LineRange range, TextEncoding encoding = TextEncoding::Windows1250);

}  // namespace klatkarz
