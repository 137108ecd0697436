/*
 * Drives the file dialogs as a user would, and checks what they list, which name they return and
 * which format and encoding they settle on. Each fixture test fills its own temporary folder,
 * shows a dialog on it, then types a name or picks a filter. Listings are read from the dialog's
 * QFileSystemModel, which loads in the background, so they are waited for. PresetSaveEncoding is
 * also tested alone, as a plain function without a dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app_test_support.h"
#include "dialogs/open_subtitle_dialog.h"
#include "dialogs/save_subtitle_dialog.h"
#include "video/open_video_dialog.h"

namespace klatkarz {
namespace {

using testing::WriteBytes;

// The files a dialog lists in `folder`, sorted.
QStringList Listed(QFileDialog& dialog, const QString& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  // A dialog without Qt's own file model gives this odd name, so the comparison fails with a
  // readable reason instead of a null pointer.
  if (!model)
    return {"(no model)"};
  const QModelIndex root = model->index(folder);
  QStringList names;
  for (int row = 0; row < model->rowCount(root); ++row)
    names << model->index(row, 0, root).data().toString();
  // The sort goes by character code, so expected lists have to be written in that order,
  // "film.avi" before "napisy".
  names.sort();
  return names;
}

// Waits for the dialog's listing of `folder` to settle on `expected`; gives what it lists.
QStringList ListedOnceLoaded(QFileDialog& dialog, const QString& folder,
                             const QStringList& expected) {
  (void)QTest::qWaitFor([&] { return Listed(dialog, folder) == expected; }, 3000);
  // A name that should stay hidden would only come later: give it the time to.
  QTest::qWait(100);
  // The listing is read afresh after the pause. The result of the wait is dropped because the
  // caller compares the names, and a mismatch then prints them.
  return Listed(dialog, folder);
}

// GoogleTest makes a new fixture for each test, so files created by one test are not listed in
// another.
class FileDialogsTest : public ::testing::Test {
 protected:
  FileDialogsTest() { testing::App(); }

  void Create(const QStringList& names) {
    for (const QString& name : names)
      WriteBytes(dir.filePath(name), "{1}{2}x\r\n");
  }
  // The folder is set before the dialog is shown. A failed ASSERT here or in ChooseFilter leaves
  // just the helper; the test itself goes on.
  void Show(QFileDialog& dialog) {
    dialog.setDirectory(dir.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  // Picks a filter as the user does: with the keyboard in the filter box.
  void ChooseFilter(QFileDialog& dialog, const QString& filter) {
    auto* box = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(box, nullptr);
    const int wanted = box->findText(filter);
    ASSERT_GE(wanted, 0) << filter.toStdString();
    // Key presses make the combo box send activated, the signal of a user's choice, which
    // setCurrentIndex does not send. The loop can only go down, so the wanted filter must stand at
    // or below the current one; tests that pick several filters pick them in the box's order.
    while (box->currentIndex() < wanted)
      QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), wanted);
  }

  QTemporaryDir dir;
};

TEST_F(FileDialogsTest, OpenSubtitleListsEveryFileUnderAllFiles) {
  Create({"a.txt", "b.sub", "c.srt", "d.mpl", "napisy", "film.avi"});
  OpenSubtitleDialog dialog;
  Show(dialog);
  // It starts on every subtitle file it reads.
  const QStringList subtitles{"a.txt", "b.sub", "c.srt", "d.mpl"};
  EXPECT_EQ(ListedOnceLoaded(dialog, dir.path(), subtitles), subtitles);
  ChooseFilter(dialog, "Plik Tekstowy (*.txt)");
  EXPECT_EQ(ListedOnceLoaded(dialog, dir.path(), {"a.txt"}), QStringList{"a.txt"});
  ChooseFilter(dialog, "Plik z napisami (*.sub)");
  EXPECT_EQ(ListedOnceLoaded(dialog, dir.path(), {"b.sub"}), QStringList{"b.sub"});
  // Read literally, *.* asks for a dot, yet "napisy" has none and must still be listed.
  ChooseFilter(dialog, "Wszystkie pliki (*.*)");
  const QStringList all{"a.txt", "b.sub", "c.srt", "d.mpl", "film.avi", "napisy"};
  EXPECT_EQ(ListedOnceLoaded(dialog, dir.path(), all), all);
}

TEST_F(FileDialogsTest, OpenSubtitleTakesAnExistingTypedNameAsTyped) {
  Create({"napisy", "napisy.txt", "inne.txt"});
  // name typed → file opened
  const std::pair<QString, QString> kCases[] = {
      {"napisy", "napisy"},  // exists as typed: no suffix added
      {"inne", "inne.txt"},  // exists only with the default suffix
      {"napisy.txt", "napisy.txt"},
  };
  for (const auto& [typed, opened] : kCases) {
    SCOPED_TRACE(typed.toStdString());
    OpenSubtitleDialog dialog;
    Show(dialog);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(typed);
    // QFileDialog::accept is protected, so the call goes through QDialog, where it is public;
    // being virtual, it still runs the dialog's own version.
    static_cast<QDialog&>(dialog).accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(opened)});
  }
}

TEST_F(FileDialogsTest, OpenVideoListsTodaysVideoTypes) {
  const QStringList videos{"a.avi", "b.mpeg", "c.mp4", "d.mkv", "e.webm",
                           "f.m4v", "g.mov",  "h.wmv", "i.ogv", "j.mpg"};
  Create(videos);
  // "plikmpeg" ends in the letters of a video type but has no dot, so a pattern such as *mpeg
  // would wrongly let it in.
  Create({"napisy.txt", "plikmpeg"});
  QFileDialog dialog;
  SetUpOpenVideoDialog(dialog);
  Show(dialog);
  QStringList expected = videos;
  expected.sort();
  EXPECT_EQ(ListedOnceLoaded(dialog, dir.path(), expected), expected);
}

TEST_F(FileDialogsTest, SaveAsOpensOnTheDocumentsFormat) {
  // Frame lines and MPL2 share the suffix .txt, so the name film.txt cannot tell them apart; the
  // format passed in has to select the filter.
  const std::pair<SubtitleFormat, QString> kCases[] = {
      {SubtitleFormat::FrameLines, "Plik tekstowy (*.txt)"},
      {SubtitleFormat::SubRip, "SubRip (*.srt)"},
      {SubtitleFormat::Mpl2, "MPL2 (*.txt)"},
  };
  for (const auto& [format, filter] : kCases) {
    SCOPED_TRACE(filter.toStdString());
    SaveSubtitleDialog dialog(nullptr, dir.filePath("film.txt"), format);
    EXPECT_EQ(dialog.selectedNameFilter(), filter);
    EXPECT_EQ(dialog.ChosenFormat(), format);
  }
}

TEST_F(FileDialogsTest, SaveAsTypeDecidesTheFormatAndTheNamesSuffix) {
  struct Case {
    QString typed;
    QString filter;
    QString saved;
    SubtitleFormat format;
  };
  // Whatever follows the last dot counts as the suffix and is replaced: "film.2024" saved as
  // SubRip becomes "film.srt", while "film" has nothing to replace and gains ".srt".
  const Case kCases[] = {
      {"film.txt", "SubRip (*.srt)", "film.srt", SubtitleFormat::SubRip},
      {"film.srt", "Plik z napisami (*.sub)", "film.sub", SubtitleFormat::FrameLines},
      {"film.srt", "MPL2 (*.txt)", "film.txt", SubtitleFormat::Mpl2},
      {"film", "SubRip (*.srt)", "film.srt", SubtitleFormat::SubRip},
      {"film.2024", "SubRip (*.srt)", "film.srt", SubtitleFormat::SubRip},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE((c.typed + " " + c.filter).toStdString());
    SaveSubtitleDialog dialog(nullptr, dir.filePath("x.txt"), SubtitleFormat::FrameLines);
    Show(dialog);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // The name is typed before the type is picked, so the later choice wins: "film.srt" followed
    // by MPL2 is saved as "film.txt".
    name->setText(c.typed);
    ChooseFilter(dialog, c.filter);
    static_cast<QDialog&>(dialog).accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath(c.saved)});
    EXPECT_EQ(dialog.ChosenFormat(), c.format);
  }
}

TEST(PresetSaveEncoding, UnicodeForTimedFilesMadeFromOtherFormats) {
  struct Case {
    SubtitleFormat offered, chosen;
    TextEncoding document, preset;
  };
  // Going from frame lines to a timed format turns Windows-1250, ISO-8859-2 and UTF-16 into UTF-8.
  // The way back, from SubRip to frame lines, changes nothing.
  const Case kCases[] = {
      {SubtitleFormat::FrameLines, SubtitleFormat::SubRip, TextEncoding::Windows1250,
       TextEncoding::Utf8},
      {SubtitleFormat::FrameLines, SubtitleFormat::Mpl2, TextEncoding::Iso88592,
       TextEncoding::Utf8},
      {SubtitleFormat::FrameLines, SubtitleFormat::SubRip, TextEncoding::Utf16Le,
       TextEncoding::Utf8},
      // Already UTF-8: its mark stays as it is.
      {SubtitleFormat::FrameLines, SubtitleFormat::SubRip, TextEncoding::Utf8WithMark,
       TextEncoding::Utf8WithMark},
      // A SubRip file saved again as SubRip, and frame lines, keep the document's encoding.
      {SubtitleFormat::SubRip, SubtitleFormat::SubRip, TextEncoding::Windows1250,
       TextEncoding::Windows1250},
      {SubtitleFormat::SubRip, SubtitleFormat::FrameLines, TextEncoding::Windows1250,
       TextEncoding::Windows1250},
      {SubtitleFormat::FrameLines, SubtitleFormat::FrameLines, TextEncoding::Iso88592,
       TextEncoding::Iso88592},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.chosen));
    SCOPED_TRACE(EncodingLabel(c.document));
    EXPECT_EQ(PresetSaveEncoding(c.offered, c.chosen, c.document), c.preset);
  }
}

// The encoding box follows the type and a typed ".srt" name until the user picks an encoding.
TEST_F(FileDialogsTest, SaveAsPresetsTheEncodingForTheChosenType) {
  SaveSubtitleDialog dialog(nullptr, dir.filePath("film.txt"), SubtitleFormat::FrameLines,
                            TextEncoding::Windows1250);
  Show(dialog);
  auto* encodings = dialog.findChild<QComboBox*>("encodingCombo");
  ASSERT_NE(encodings, nullptr);
  // isVisible holds only once the dialog itself is on screen, so this check has to come after
  // Show.
  EXPECT_TRUE(encodings->isVisible());
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Windows1250);
  ChooseFilter(dialog, "Plik z napisami (*.sub)");
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Windows1250);
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  // The type is still *.sub here, so the name alone brings UTF-8, and the ".sub" name below takes
  // it back to the document's Windows-1250. setText sends textChanged but not textEdited, so a
  // preset hung on textEdited alone would miss it.
  name->setText("telewizor.srt");
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Utf8);
  name->setText("telewizor.sub");
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Windows1250);
  ChooseFilter(dialog, "SubRip (*.srt)");
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Utf8);
  EXPECT_EQ(encodings->currentText(), "UTF-8");
  // Picked by the user: the type no longer changes it.
  encodings->setFocus();
  // One step up from UTF-8 must land on ISO-8859-2, so this check depends on the order of the
  // encoding box.
  QTest::keyClick(encodings, Qt::Key_Up);
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Iso88592);
  // MPL2 would preset UTF-8 for this document, so ISO-8859-2 here shows that the user's pick
  // holds.
  ChooseFilter(dialog, "MPL2 (*.txt)");
  EXPECT_EQ(dialog.ChosenEncoding(), TextEncoding::Iso88592);
}

TEST_F(FileDialogsTest, ASrtNameIsSubRipUnderAnyType) {
  SaveSubtitleDialog dialog(nullptr, dir.filePath("x.txt"), SubtitleFormat::FrameLines);
  Show(dialog);
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  // The type box is left on frame lines and the suffix is in capitals, so the name alone, compared
  // without regard to case, must give SubRip.
  name->setText("film.SRT");
  static_cast<QDialog&>(dialog).accept();
  EXPECT_EQ(dialog.ChosenFormat(), SubtitleFormat::SubRip);
}

}  // namespace
}  // namespace klatkarz
