#pragma once

#include <functional>
#include <optional>

#include "commands/document_seams.h"
#include "commands/message_boxes.h"
#include "commands/parameter_prompt.h"
#include "commands/subtitle_display.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/time_line.h"

namespace klatkarz {

class SubtitleDocument;

// The commands of the "Tekst" menu. Each asks first (the parameter dialog or a "Pytanie" box),
// switches the subtitle display off, runs one range operation over the selected lines (or the
// whole document) on a snapshot of the editor's lines, writes back only the lines that changed
// as one undo step, gives the editor the focus and switches the display on again if it was on.
class TextCommands : public RangeRunner {
 public:
  // The open video's frame rate, nothing without a video.
  using VideoFrameRate = std::function<std::optional<double>()>;

  TextCommands(
      SubtitleDocument& document, MessageBoxes& boxes, ParameterPrompt& prompt,
      SubtitleDisplay& display, TimeStyle& timeStyle,
      VideoFrameRate videoFrameRate = [] { return std::nullopt; })
      : document_(document),
        boxes_(boxes),
        prompt_(prompt),
        display_(display),
        timeStyle_(timeStyle),
        videoFrameRate_(std::move(videoFrameRate)) {}

  void TimeToFrames();      // "&Czas --> Klatka", Ctrl+R
  void FramesToTime();      // "&Klatka --> Czas", Ctrl+T
  void ShiftFrames();       // "&Dodaj/odejmij klatki", Ctrl+D
  void SetDisplayLength();  // "Z&mień ilość klatek wyświetlania napisu", Ctrl+W
  // "Zmień liczbę klatek na sekundę…": from the document's rate header (else the last rate) to
  // the video's rate (else the last rate).
  void ChangeFrameRate();
  // "Ustaw liczbę klatek na sekundę filmu": the rate header names the open video's rate (put in
  // first when there is none); no frame moves.
  void SetVideoFrameRate();
  void NudgeForward();  // the caret line or the selected lines 5 frames later, Ctrl+.
  void NudgeBack();     // ... 5 frames earlier, Ctrl+,

  void SortByStart();             // "Posortuj napisy rosnąco", Ctrl+H
  void DeleteEmptyLines();        // "Wyczyść &puste linie (entery)", Ctrl+E
  void DeleteLinesWithoutText();  // "Wyczyść linie z nr'em klatki ale bez tekstu", Ctrl+B
  void RemoveColour();            // "&Usuń informacje o kolorze napisu"

  void RemoveDoubleSpaces();         // "Usuń podwójne spacje. ('  '->' ')"
  void RemoveSpacesBetweenDigits();  // "Usuń spacje między &cyframi. ('1 0'->'10')"
  void RemoveSpacesAroundBar();      // "Usuń spacje &za i przed '|'. (' | '->'|')"
  void RemoveTrailingSpaces();       // "Usuń zbędne spacje na końcu linii. ('text  '->'text')"

  // Steps after the question: display off, range from the selection, the operation, the changed
  // lines written back, focus, resync if asked, display on again. Also the way to run any range
  // operation on the editor without a question (the geometric correction, benchmarks).
  void RunRangeOperation(const RangeOperation& operation, bool resync) override;

 private:
  bool Confirm(const char* question);
  std::optional<FrameRate> DocumentRate() const;
  void ShiftCurrentLines(int32_t shift);
  void ApplyToEditor(const RangeOperation& operation,
                     const std::function<LineRange(const LineList&)>& range);

  SubtitleDocument& document_;
  MessageBoxes& boxes_;
  ParameterPrompt& prompt_;
  SubtitleDisplay& display_;
  TimeStyle& timeStyle_;
  VideoFrameRate videoFrameRate_;
};

}  // namespace klatkarz
