/*
 * Checks that menu commands reach the find, settings, help and about windows, and that what is
 * done there comes back to the main window. A test first fetches the windows owned by the main
 * window, then runs a command by its name and looks at the editor, the toolbar, the current
 * settings or the settings file. Windows that hold up the command until they are closed are worked
 * from a zero timer queued beforehand.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "dialogs/about_dialog.h"
#include "dialogs/find_controller.h"
#include "dialogs/find_dialog.h"
#include "dialogs/help_dialog.h"
#include "dialogs/settings_dialog.h"
#include "main_window_fixture.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace klatkarz::testing {
namespace {

class WindowWiringTest : public MainWindowTest {
 protected:
  // The windows are the main window's own.
  Program& FormWithWindows() {
    // Has to run before a test uses the three pointers below, which are null until then. They only
    // refer to windows of the program and are not deleted here.
    Program& f = Form();
    about = &f.About();
    help = &f.Help();
    settingsDialog = &f.SettingsWindow();
    return f;
  }

  AboutDialog* about = nullptr;
  HelpDialog* help = nullptr;
  SettingsDialog* settingsDialog = nullptr;
};

TEST_F(WindowWiringTest, FindEntryOpensTheDialogAndFindsInTheEditor) {
  FormWithWindows();
  Editor().setPlainText("{1}{2}Ala ma kota\n{3}{4}kot ma Ale");
  Commands().Run("ZnajdzTekst1");
  auto* dialog = Form().Window().findChild<FindDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());

  dialog->EditFindText->setText("kot");
  dialog->ButtonFindNext->click();
  EXPECT_EQ(Editor().textCursor().selectedText(), "kot");
  // The search starts at the top and also matches inside a word: {1}{2} takes 6 characters and
  // "Ala ma " takes 7, so the kot in kota begins at 13.
  EXPECT_EQ(Editor().textCursor().selectionStart(), 13);
}

TEST_F(WindowWiringTest, SettingsDialogOkAppliesToTheWindowAndIsSavedOnClose) {
  Program& f = ShownForm();
  FormWithWindows();
  // The timer is queued before the command because Run returns only once the dialog is closed. The
  // click on Button1 both applies the values and lets Run return.
  QTimer::singleShot(0, [this] {
    settingsDialog->CheckBoxToolBar->setChecked(false);
    settingsDialog->EditEditorFontSize->setText("14");
    settingsDialog->Button1->click();
  });
  Commands().Run("Ustawieniaprogramu1");
  EXPECT_TRUE(f.Window().ToolBar()->isHidden());
  EXPECT_EQ(Editor().font().pointSize(), 14);

  f.Window().close();
  // Closing the window writes the settings, so they are loaded afresh from the file and not taken
  // from the running program.
  IniFile file(SettingsFilePath());
  file.Load();
  const Settings saved = LoadSettings(file, WindowPlacement{});
  EXPECT_FALSE(saved.ShowToolBar);
  EXPECT_EQ(saved.EditorFontSize, 14);
}

// The dialog offers for a new document exactly what the "Kodowanie" menu offers.
TEST_F(WindowWiringTest, TheNewDocumentsEncodingsAreThoseOfTheEncodingMenu) {
  FormWithWindows();
  QStringList entries;
  for (const QAction* action : Commands().Menu("Kodowanie1")->actions()) {
    if (!action->isSeparator())
      entries << action->text();
  }
  QStringList items;
  for (int i = 0; i < settingsDialog->ComboNewFileEncoding->count(); ++i)
    items << settingsDialog->ComboNewFileEncoding->itemText(i);
  // Comparing the lists checks the order as well as the names. Separators were left out above
  // because the combo box has no entry for them.
  EXPECT_EQ(items, entries);
}

TEST_F(WindowWiringTest, TheEncodingChosenInTheDialogIsTheNextNewDocuments) {
  ShownForm();
  FormWithWindows();
  QTimer::singleShot(0, [this] {
    settingsDialog->ComboNewFileEncoding->setCurrentText("UTF-8 z BOM");
    settingsDialog->Button1->click();
  });
  Commands().Run("Ustawieniaprogramu1");
  // The settings keep a short key, while the dialog and the title strip show the readable name.
  // The label text is trimmed because it carries padding.
  EXPECT_EQ(Form().CurrentSettings().NewFileEncoding, "utf-8-bom");
  Commands().Run("Nowy1");
  EXPECT_EQ(Form().Window().EncodingStripLabel()->text().trimmed(), "UTF-8 z BOM");
}

TEST_F(WindowWiringTest, SettingsDialogCancelLeavesTheWindowAlone) {
  Program& f = ShownForm();
  FormWithWindows();
  // The size is read before the dialog opens, so the test does not depend on a particular default.
  const int size = Editor().font().pointSize();
  QTimer::singleShot(0, [this] {
    settingsDialog->CheckBoxToolBar->setChecked(false);
    settingsDialog->EditEditorFontSize->setText("20");
    settingsDialog->reject();
  });
  Commands().Run("Ustawieniaprogramu1");
  EXPECT_FALSE(f.Window().ToolBar()->isHidden());
  EXPECT_EQ(Editor().font().pointSize(), size);
}

TEST_F(WindowWiringTest, AboutWindowGetsTheVersionWhenTheMainWindowFirstShows) {
  // The about window is fetched before the main window is shown, and its labels are read only
  // after that.
  FormWithWindows();
  ShownForm();
  QStringList texts;
  for (const QLabel* label : about->findChildren<QLabel*>())
    texts << label->text();
  EXPECT_TRUE(texts.contains("v.1.0  build 643")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("2000-07-14  -  2000-10-23")) << texts.join(" | ").toStdString();
}

TEST_F(WindowWiringTest, HelpAndAboutEntriesOpenTheirWindows) {
  FormWithWindows();
  bool helpShown = false;
  QTimer::singleShot(0, [&] {
    // Visibility has to be noted while the window is open, since Run comes back with it closed.
    // Without the reject the command would not return.
    helpShown = help->isVisible();
    help->reject();
  });
  Commands().Run("Pomoc2");
  EXPECT_TRUE(helpShown);

  bool aboutShown = false;
  QTimer::singleShot(0, [&] {
    aboutShown = about->isVisible();
    about->reject();
  });
  Commands().Run("Informacjeoprogramie1");
  EXPECT_TRUE(aboutShown);
}

}  // namespace
}  // namespace klatkarz::testing
