// Files dropped on the window and the list of recent files.
#include <sys/stat.h>

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "main_window_fixture.h"
#include "video/video_controller.h"

namespace klatkarz {
namespace {

using testing::ScriptedMessageBoxes;
using testing::WriteBytes;

class FileDropTest : public testing::MainWindowTest {
 protected:
  // Drops `data` on `target` as a drag from another program would, then lets the window act.
  void Drop(QWidget* target, QMimeData& data) {
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
  }
  // A file's name as a file manager drags it: its address and its path as text.
  static void AsFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths)
      urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    data.setText(paths.join(u'\n'));
  }
  QStringList RecentEntries() {
    QMenu* menu = Commands().Menu("Ostatniepliki1");
    emit menu->aboutToShow();
    QStringList out;
    for (const QAction* a : menu->actions())
      out << a->text();
    return out;
  }
  void ChooseRecent(int index) {
    QMenu* menu = Commands().Menu("Ostatniepliki1");
    emit menu->aboutToShow();
    menu->actions().at(index)->trigger();
    QCoreApplication::processEvents();
  }
};

TEST_F(FileDropTest, ADroppedFileOpensByItsKindAndDroppedTextIsInserted) {
  ShownForm();
  WriteBytes(Path("napisy.txt"), "{1}{2}Ala\r\n");
  player->AddVideo(Path("film.avi").toStdString(), {1500, 60000, 320, 240});
  struct Case {
    const char* name;
    QWidget* (*target)(MainWindow&);
  };
  const Case kCases[] = {
      {"editor", [](MainWindow& w) -> QWidget* { return w.Editor()->viewport(); }},
      {"video", [](MainWindow& w) -> QWidget* { return w.VideoArea(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Editor().setPlainText("{5}{6}stare");
    Editor().document()->setModified(true);
    // The unsaved text is asked about; No drops it.
    boxes = ScriptedMessageBoxes({MessageAnswer::No});
    QMimeData subtitles;
    AsFiles(subtitles, {Path("napisy.txt")});
    Drop(c.target(Form().Window()), subtitles);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(Text(), "{1}{2}Ala\n");
    EXPECT_EQ(FileName(), Path("napisy.txt"));

    Commands().Run("Zamknijplikwideo1");
    QMimeData video;
    AsFiles(video, {Path("film.avi")});
    Drop(c.target(Form().Window()), video);
    EXPECT_TRUE(Form().Video().VideoOpen());
    EXPECT_EQ(Text(), "{1}{2}Ala\n");
  }

  // Text from another program still lands as text.
  Editor().setPlainText("");
  QMimeData text;
  text.setText("{7}{8}Ola");
  Drop(Editor().viewport(), text);
  EXPECT_EQ(Text(), "{7}{8}Ola");
}

// A file saved under a new name joins the list at the front.
TEST_F(FileDropTest, SaveAsPutsTheNewNameFirstInRecentFiles) {
  ShownForm();
  WriteBytes(Path("stary.txt"), "{1}{2}a");
  Files().OpenSubtitleFile(Path("stary.txt"));
  dialogs.saveAnswers = {Path("nowy.txt")};
  Files().SaveDocumentAs();
  ASSERT_TRUE(QFileInfo::exists(Path("nowy.txt")));
  EXPECT_EQ(RecentEntries(), (QStringList{"&1 " + Path("nowy.txt"), "&2 " + Path("stary.txt")}));
}

// Opened and saved files go to the front of the list, at most eight; a file gone from the disk
// is told and leaves the list; an unsaved text is asked about first.
TEST_F(FileDropTest, RecentFilesListTheLastEightAndOpenAfterTheQuestion) {
  ShownForm();
  EXPECT_EQ(RecentEntries(), QStringList{"(brak)"});
  for (int i = 1; i <= 9; ++i) {
    const QString name = QStringLiteral("n%1.txt").arg(i);
    WriteBytes(Path(name), QByteArray("{1}{2}") + QByteArray::number(i));
    Files().OpenSubtitleFile(Path(name));
  }
  QStringList expected;
  for (int i = 9; i >= 2; --i)
    expected << QStringLiteral("&%1 %2").arg(10 - i).arg(Path(QStringLiteral("n%1.txt").arg(i)));
  EXPECT_EQ(RecentEntries(), expected);

  // Cancel keeps the unsaved text.
  Editor().setPlainText("zmiana");
  Editor().document()->setModified(true);
  boxes = ScriptedMessageBoxes({MessageAnswer::Cancel});
  ChooseRecent(2);
  EXPECT_EQ(Text(), "zmiana");
  boxes = ScriptedMessageBoxes({MessageAnswer::No});
  ChooseRecent(2);
  EXPECT_EQ(Text(), "{1}{2}7");
  EXPECT_EQ(RecentEntries().value(0), "&1 " + Path("n7.txt"));

  QFile::remove(Path("n8.txt"));
  boxes = ScriptedMessageBoxes();
  ChooseRecent(2);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
  EXPECT_NE(boxes.shown[0].text.find(Path("n8.txt").toStdString()), std::string::npos);
  EXPECT_EQ(Text(), "{1}{2}7");
  EXPECT_FALSE(RecentEntries().join(u'\n').contains("n8.txt"));
  EXPECT_EQ(RecentEntries().size(), 7);

  // A pipe at a listed name is said to be no file, and is not waited on.
  QFile::remove(Path("n7.txt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("n7.txt")).constData(), 0600), 0);
  boxes = ScriptedMessageBoxes();
  ChooseRecent(0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "To nie jest zwykły plik:\n" + Path("n7.txt").toStdString() +
                                     "\n\nUsunięto go z listy ostatnich plików.");
  EXPECT_EQ(RecentEntries().size(), 6);

  // The list outlives the window.
  form->Window().close();
  form.reset();
  ShownForm();
  EXPECT_EQ(RecentEntries().size(), 6);
}

}  // namespace
}  // namespace klatkarz
