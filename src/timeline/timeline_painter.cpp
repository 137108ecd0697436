/*
 * Draws the strip once from a TimelineScene, without changing it. PaintTimeline fills the ground
 * and then layers ruler, waveform, subtitle boxes, speech lane, video position and status, so the
 * order of the calls decides what covers what. The helpers map frames to columns through the
 * scene's view, while peaks and speech already come as one value per column. They share the
 * painter, whose font and pen stay as the last helper left them, so text and lines need theirs set
 * before drawing.
 */
#include "timeline/timeline_painter.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "timeline/time_marks.h"

namespace klatkarz {

namespace {

const QColor kGround(24, 28, 34);
const QColor kRuler(44, 48, 56);
const QColor kSpeechLane(90, 210, 120);
const QColor kSpeechLaneGround(30, 34, 40);
const QColor kMarkText(200, 205, 215);
const QColor kFrameText(140, 150, 165);
const QColor kWave(96, 196, 120);
// Partly transparent, so the waveform painted before the boxes shows through them.
const QColor kBox(70, 130, 220, 90);
const QColor kBoxEdge(120, 170, 255);
const QColor kCaretBox(240, 160, 40, 110);
const QColor kCaretEdge(255, 190, 80);
const QColor kBoxText(235, 238, 245);
const QColor kPosition(235, 60, 60);
const QColor kLabelText(16, 20, 28);
// The fewest letters a cut label keeps before its "…".
constexpr int kShortestCutLabel = 4;

// Boxes narrower than this many columns are drawn together as runs of covered columns: a whole
// film holds thousands of them, and one rectangle a run keeps the paint short.
constexpr double kNarrowBox = 3;

void PaintRuler(QPainter& painter, int width, const TimelineView& view) {
  painter.fillRect(0, 0, width, kRulerHeight, kRuler);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // Room for the longest label, "0:00:00.00", and some air.
  const double spacing = metrics.horizontalAdvance(QStringLiteral("00:00:00.00")) + 16;
  for (const TimeMark& mark : TimeMarks(view, spacing)) {
    const int x = static_cast<int>(std::floor(mark.x));
    painter.setPen(kMarkText);
    painter.drawLine(x, kRulerHeight - 6, x, kRulerHeight - 1);
    painter.drawText(x + 3, 11, QString::fromStdString(mark.time));
    painter.setPen(kFrameText);
    painter.drawText(x + 3, 22, QString::number(mark.frame));
  }
}

void PaintWave(QPainter& painter, int width, int top, int height, const TimelineScene& scene) {
  if (!scene.peaks || scene.peaks->empty())
    return;
  const std::vector<audio::Peak>& peaks = *scene.peaks;
  const double middle = top + height / 2.0;
  // At gain 1 a full-scale sample stops one pixel short of the half height: a strip 100 pixels
  // high gives 49 pixels for 32768. A negative gain counts as 0.
  const double scale = (height / 2.0 - 1) / 32768.0 * std::max(scene.gain, 0.0);
  // A loud peak drawn larger than the strip stops at its edges.
  const auto y = [&](double sample) {
    return static_cast<int>(
        std::lround(std::clamp(middle - sample * scale, double(top), double(top + height - 1))));
  };
  std::vector<QLine> lines;
  lines.reserve(peaks.size());
  const int columns = std::min<int>(width, static_cast<int>(peaks.size()));
  for (int x = 0; x < columns; ++x) {
    // A column not known yet stays empty instead of passing for silence; scene.known must cover
    // the same columns as the peaks.
    if (scene.known && !(*scene.known)[static_cast<std::size_t>(x)])
      continue;
    const audio::Peak& p = peaks[static_cast<std::size_t>(x)];
    // y grows downwards, so the maximum gives the upper end of the line.
    lines.emplace_back(x, y(p.max), x, y(p.min));
  }
  painter.setPen(kWave);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

QString ShownText(const SubtitleSpan& span) {
  QString text = QString::fromUtf8(span.text.data(), static_cast<qsizetype>(span.text.size()));
  // The head may end inside a character.
  while (text.endsWith(QChar::ReplacementCharacter))
    text.chop(1);
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));  // the rows as the viewer sees them
  return text;
}

void PaintBox(QPainter& painter, double x0, double x1, int top, int height,
              const SubtitleSpan& span, bool caret) {
  const int left = static_cast<int>(std::floor(x0));
  // Rounding outwards covers each column the box touches. An open-ended box has x0 equal to x1 and
  // still gets one column.
  const int right = std::max(left + 1, static_cast<int>(std::ceil(x1)));
  painter.fillRect(left, top, right - left, height, caret ? kCaretBox : kBox);
  painter.setPen(caret ? kCaretEdge : kBoxEdge);
  painter.drawLine(left, top, left, top + height - 1);
  if (span.hasEnd)
    painter.drawLine(right - 1, top, right - 1, top + height - 1);
  painter.fillRect(left, top, right - left, kLabelBandHeight, caret ? kCaretEdge : kBoxEdge);
  // A label is shown where its first row fits, or enough of it to read with "…"; a few
  // letters cut from a word would say nothing.
  const QString text = ShownText(span);
  const QFontMetrics metrics(painter.font());
  const int room = right - left - 6;
  const QString firstRow = text.section(QLatin1Char('\n'), 0, 0);
  const QString shown = metrics.elidedText(firstRow, Qt::ElideRight, room);
  // Four letters and "…" make five: "Abcd…" is shown, "Abc…" is not.
  if (shown.isEmpty() || (shown != firstRow && shown.size() < kShortestCutLabel + 1))
    return;
  painter.setPen(kLabelText);
  painter.drawText(QRect(left + 3, top + 1, room, kLabelBandHeight - 1),
                   Qt::AlignLeft | Qt::AlignVCenter, shown);
  // The rows after the first go below the band, and only when the first one fitted uncut.
  if (shown == firstRow) {
    painter.setPen(kBoxText);
    painter.drawText(
        QRect(left + 3, top + kLabelBandHeight + 1, room, height - kLabelBandHeight - 3),
        Qt::AlignLeft | Qt::AlignTop, text.section(QLatin1Char('\n'), 1));
  }
}

void PaintBoxes(QPainter& painter, int width, int top, int height, const TimelineScene& scene) {
  if (!scene.spans)
    return;
  const TimelineView& view = *scene.view;
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  // One flag per column, so narrow boxes sharing a column are painted once and their transparent
  // colours do not pile up.
  std::vector<uint8_t> covered(static_cast<std::size_t>(width), 0);
  bool anyNarrow = false;
  const double first = view.FirstFrame();
  const double last = view.FrameAt(width);
  const std::vector<SubtitleSpan>& spans = scene.spans->All();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const SubtitleSpan& span = spans[i];
    if (span.end < first || span.start > last || static_cast<int>(i) == scene.caretSpan)
      continue;
    const double x0 = view.XOf(span.start);
    const double x1 = view.XOf(span.end);
    if (x1 - x0 >= kNarrowBox) {
      // A box reaching past the view is cut one column outside it: its edge then falls out of
      // sight, its label starts at the view's border, and the column numbers stay small enough for
      // int at a close zoom.
      PaintBox(painter, std::max(x0, -1.0), std::min(x1, width + 1.0), top, height, span, false);
      continue;
    }
    // from is a column in view and to lies beyond it, so a narrow box marks at least one column:
    // 4.2 to 4.9 marks column 4. This needs a width above 0, which PaintTimeline checks.
    const int from = std::clamp(static_cast<int>(std::floor(x0)), 0, width - 1);
    const int to = std::clamp(static_cast<int>(std::ceil(x1)), from + 1, width);
    std::fill(covered.begin() + from, covered.begin() + to, uint8_t{1});
    anyNarrow = true;
  }
  if (anyNarrow) {
    for (int x = 0; x < width;) {
      if (!covered[static_cast<std::size_t>(x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && covered[static_cast<std::size_t>(end)])
        ++end;
      painter.fillRect(x, top, end - x, height, kBox);
      painter.fillRect(x, top, end - x, 2, kBoxEdge);
      x = end;
    }
  }
  // The caret's box last, over its neighbours.
  if (scene.caretSpan >= 0 && scene.caretSpan < scene.spans->Count()) {
    const SubtitleSpan& span = (*scene.spans)[scene.caretSpan];
    // The caret's box goes through PaintBox at any width, so a narrow one keeps its own colour
    // instead of joining a run.
    if (span.end >= first && span.start <= last) {
      PaintBox(painter, std::max(view.XOf(span.start), -1.0),
               std::min(view.XOf(span.end), width + 1.0), top, height, span, true);
    }
  }
}

// Where the program heard speech: what the sync to the audio lines subtitles up with.
void PaintSpeechLane(QPainter& painter, int width, int height, const TimelineScene& scene) {
  if (!scene.speech || scene.speech->empty())
    return;
  const int top = height - kSpeechLaneHeight;
  painter.fillRect(0, top, width, kSpeechLaneHeight, kSpeechLaneGround);
  const int columns = std::min<int>(width, static_cast<int>(scene.speech->size()));
  for (int x = 0; x < columns;) {
    const float share = (*scene.speech)[static_cast<std::size_t>(x)];
    int end = x + 1;
    // Neighbouring columns of equal share are joined into one rectangle; a share that differs
    // slightly only costs one rectangle more.
    while (end < columns && (*scene.speech)[static_cast<std::size_t>(end)] == share)
      ++end;
    if (share > 0) {
      QColor color = kSpeechLane;
      // Even a small share stays visible: 0.2 gives an alpha of 0.48, and 1 gives 1. A share above
      // 1 would leave the range setAlphaF takes.
      color.setAlphaF(0.35f + 0.65f * share);
      painter.fillRect(x, top, end - x, kSpeechLaneHeight, color);
    }
    x = end;
  }
}

}  // namespace

void PaintTimeline(QPainter& painter, int width, int height, const TimelineScene& scene) {
  // TimelineWidget promises Qt opaque painting, so the ground must cover the whole area, even when
  // there is no view to draw.
  painter.fillRect(0, 0, width, height, kGround);
  if (!scene.view || width <= 0)
    return;
  PaintRuler(painter, width, *scene.view);
  const int top = kRulerHeight;
  const int body = std::max(0, height - top);
  PaintWave(painter, width, top, body, scene);
  PaintBoxes(painter, width, top, body, scene);
  PaintSpeechLane(painter, width, height, scene);
  if (scene.position) {
    const int x = static_cast<int>(std::floor(scene.view->XOf(*scene.position)));
    if (x >= 0 && x < width) {
      painter.setPen(kPosition);
      painter.drawLine(x, 0, x, height - 1);
    }
  }
  if (!scene.status.isEmpty()) {
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(scene.status) + 8;
    // The background hides the ruler's marks under the status, so the ruler must be painted
    // already.
    painter.fillRect(width - textWidth, 0, textWidth, 14, kRuler);
    painter.setPen(kMarkText);
    painter.drawText(width - textWidth + 4, 11, scene.status);
  }
}

}  // namespace klatkarz
