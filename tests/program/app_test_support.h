#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

#include "dialogs/save_subtitle_dialog.h"
#include "document/file_dialogs.h"

namespace klatkarz::testing {

// The test program's application (offscreen), made by the shared widget-test main.
QApplication& App();

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// File dialogs that answer from a script: a name, or an empty text for Cancel. Records what the
// save dialog was offered.
class ScriptedFileDialogs : public FileDialogs {
 public:
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<TextEncoding> saveEncodings;
  std::deque<QString> videoAnswers;
  // The format each save answer is written in; none left: the one the dialog offered.
  std::deque<SubtitleFormat> saveFormats;
  std::vector<QString> saveOffered;
  std::vector<SubtitleFormat> saveOfferedFormats;
  int openShown = 0;

  std::optional<QString> ChooseSubtitleFileToOpen() override {
    ++openShown;
    return Next(openAnswers);
  }
  std::optional<SaveTarget> ChooseSubtitleFileToSave(const QString& initialName,
                                                     SubtitleFormat format,
                                                     TextEncoding encoding) override {
    saveOffered.push_back(initialName);
    saveOfferedFormats.push_back(format);
    const std::optional<QString> path = Next(saveAnswers);
    if (!path)
      return std::nullopt;
    const SubtitleFormat offered = format;
    if (!saveFormats.empty()) {
      format = saveFormats.front();
      saveFormats.pop_front();
    }
    // As the dialog presets it, unless a test picks one.
    TextEncoding chosen = PresetSaveEncoding(offered, format, encoding);
    if (!saveEncodings.empty()) {
      chosen = saveEncodings.front();
      saveEncodings.pop_front();
    }
    return SaveTarget{*path, format, chosen};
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

}  // namespace klatkarz::testing
