#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace klatkarz {

class SubtitleDocument;

// The dark strip above the editor: the square that is red while the subtitle display is on, the
// document's name (bold while it has unsaved changes), what Ctrl+1 and Ctrl+2 measured, the caret
// line's times, the encoding and the caret's line of the line count.
class TitleStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 14;

  explicit TitleStrip(QWidget* parent = nullptr);

  // The name, its weight and the encoding follow the document from now on.
  void Follow(SubtitleDocument& document);

  void ShowDisplayState(bool on);
  // "line:count ", both from 1 (the count includes the line after the last break).
  void ShowCaret(int line, int count);
  void ShowMeasurements(const QString& text);
  void ShowCaretTimes(const QString& text);

  QFrame* DisplayIndicator() const { return displayIndicator_; }
  QLabel* FileNameLabel() const { return fileNameLabel_; }
  QLabel* CaretLabel() const { return caretLabel_; }
  QLabel* EncodingLabel() const { return encodingLabel_; }
  QLabel* CaretTimesLabel() const { return caretTimesLabel_; }
  QLabel* MeasurementsLabel() const { return measurementsLabel_; }

 private:
  void SetFileNameBold(bool bold);

  QFrame* displayIndicator_ = nullptr;
  QLabel* fileNameLabel_ = nullptr;
  QLabel* caretLabel_ = nullptr;
  QLabel* encodingLabel_ = nullptr;
  QLabel* caretTimesLabel_ = nullptr;
  QLabel* measurementsLabel_ = nullptr;
};

}  // namespace klatkarz
