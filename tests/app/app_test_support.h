#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

#include "app/file_dialogs.h"
#include "app/parameter_source.h"
#include "app/subtitle_display.h"
#include "app/video_wiring.h"

namespace klatkarz::testing {

// One QApplication for the whole test program (offscreen).
QApplication& App();

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// File dialogs that answer from a script: a name, or an empty text for Cancel. Records what the
// save dialog was offered.
class ScriptedFileDialogs : public FileDialogs {
 public:
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<QString> videoAnswers;
  std::vector<QString> saveOffered;
  int openShown = 0;

  std::optional<QString> ChooseSubtitleFileToOpen() override {
    ++openShown;
    return Next(openAnswers);
  }
  std::optional<QString> ChooseSubtitleFileToSave(const QString& initialName) override {
    saveOffered.push_back(initialName);
    return Next(saveAnswers);
  }
  std::optional<QString> ChooseVideoFileToOpen() override { return Next(videoAnswers); }

 private:
  static std::optional<QString> Next(std::deque<QString>& answers) {
    if (answers.empty())
      return std::nullopt;
    const QString a = answers.front();
    answers.pop_front();
    if (a.isEmpty())
      return std::nullopt;
    return a;
  }
};

// The parameter dialog as a script: answers OK or Cancel and holds the control values.
class FakeParameters : public ParameterSource {
 public:
  std::deque<bool> answers;  // empty: OK
  std::vector<int> modesShown;
  QString fps = "25.000";
  QString shift = "1";
  bool shiftStart = true;
  bool shiftEnd = true;
  QString displayLength = "150";
  bool overwrite = false;
  bool byLength = false;
  bool cap = true;

  bool ShowParameterDialog(int mode) override {
    modesShown.push_back(mode);
    if (answers.empty())
      return true;
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
  }
  QString FrameRateText() const override { return fps; }
  QString ShiftText() const override { return shift; }
  bool ShiftStart() const override { return shiftStart; }
  bool ShiftEnd() const override { return shiftEnd; }
  QString DisplayLengthText() const override { return displayLength; }
  void SetDisplayLengthText(const QString& text) override { displayLength = text; }
  bool Overwrite() const override { return overwrite; }
  bool ByLength() const override { return byLength; }
  bool Cap() const override { return cap; }
};

// The parameter dialog's video fields as a script: the go-to dialog answers OK or Cancel.
class FakeVideoFields : public VideoDialogFields {
 public:
  std::deque<bool> answers;  // empty: OK
  int gotoShown = 0;
  std::string gotoFrame = "0";
  std::string shift;
  std::string maxFrame;

  bool ShowGotoFrameDialog() override {
    ++gotoShown;
    if (answers.empty())
      return true;
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
  }
  std::string GotoFrameText() const override { return gotoFrame; }
  void SetGotoFrameText(const std::string& text) override { gotoFrame = text; }
  void SetShiftText(const std::string& text) override { shift = text; }
  void SetMaxFrameText(const std::string& text) override { maxFrame = text; }
};

// A display switch that records its toggles.
class RecordingDisplay : public SubtitleDisplay {
 public:
  bool on = false;
  bool resync = false;
  std::vector<bool> toggles;  // the state after each toggle
  bool IsOn() const override { return on; }
  void Toggle() override {
    on = !on;
    toggles.push_back(on);
  }
  void RequestResync() override { resync = true; }
};

}  // namespace klatkarz::testing
