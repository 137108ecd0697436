// Every entry and button of the command table run by its name in a window of its own, each
// checked for what its own command does and a neighbouring one would not: a row bound to another
// function fails its case. Rows that share a command on purpose (an entry and its tool button, a
// second shortcut) share a case.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTimer>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/check_list_dialog.h"
#include "dialogs/find_controller.h"
#include "dialogs/help_dialog.h"
#include "dialogs/replace_dialog.h"
#include "dialogs/settings_dialog.h"
#include "document/encoding_commands.h"
#include "editor/replace_controller.h"
#include "editor/spelling_controller.h"
#include "main_window_fixture.h"
#include "overlay/subtitle_font_dialog.h"
#include "program/command_table.h"
#include "reference_pane/reference_controller.h"
#include "reference_pane/reference_pane.h"
#include "reference_pane/reference_workspace.h"
#include "sync/delay_commands.h"
#include "test_dictionary.h"
#include "timeline/timeline_widget.h"
#include "video/video_controller.h"

namespace klatkarz::testing {
namespace {

// RunCase calls arrange, runs the row, then calls check; a null arrange or check is skipped. The
// members after check have defaults, so a case gives them only when its row opens a modal window
// or asks for parameters.
struct RowCase {
  std::vector<std::string> names;  // the rows that run this command
  std::function<void()> arrange;   // the window before the row runs
  std::function<void()> check;     // what the row did
  // The modal window the row opens (closed again at once), none for most.
  std::function<QWidget*()> modal = nullptr;
  // The caption of the parameter dialog the row asks, empty when it asks none.
  QString prompt = {};
};

// Each row gets its own window inside one test, so state that outlives a window has to be cleared
// by FreshWindow. Rows that open a modal window block inside Run, and the closer timer is what
// lets them return.
class CommandRowsTest : public MainWindowTest {
 protected:
  // A film of 1500 frames in 60 s: 25 frames a second.
  static constexpr FakePlayer::Video kFilm{1500, 60000, 320, 240};

  CommandRowsTest() {
    // A few-word dictionary, quick to load, instead of whatever the system has.
    WritePolishDictionary(dictionaries.Path(), "pl_PL", false);
    // Set here, before FreshWindow makes the first window of a case, so the spelling of each
    // window finds the small dictionary.
    qputenv("DICPATH", QByteArray::fromStdString(dictionaries.Path()));
    // A timer with no interval fires on each turn of the event loop, including the nested loop a
    // modal dialog runs, so it can close the dialog while Run is still waiting for it.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // Closing the parameter dialog from here would cancel it before its scripted answer was
      // used, and the case would see the text unchanged.
      if (!modal || (form && modal == &form->Parameters()))
        return;  // the parameter dialog answers from its script
      // The class name is noted before the window is closed; RunCase later compares the list with
      // the class the case names.
      opened.push_back(modal->metaObject()->className());
      // Rejecting ends the dialog as a cancel, so the command goes on as if the user had declined
      // and changes nothing through it.
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
  }
  // This body runs before the members are destroyed, so the variable is gone before the folder
  // object it names, and later tests in the process do not inherit it.
  ~CommandRowsTest() override { qunsetenv("DICPATH"); }

  // A window made anew, with nothing scripted and nothing recorded.
  void FreshWindow() {
    // The old window goes first and the scripts and records are cleared after it, so whatever it
    // asked or recorded while closing is wiped too. ShownForm comes last, to start the new window
    // from the cleared state.
    answers.reset();
    form.reset();
    player = nullptr;
    boxes = ScriptedMessageBoxes();
    dialogs.openAnswers.clear();
    dialogs.saveAnswers.clear();
    dialogs.videoAnswers.clear();
    dialogs.saveFormats.clear();
    dialogs.saveOffered.clear();
    dialogs.saveOfferedFormats.clear();
    dialogs.openShown = 0;
    started.clear();
    countingStarts = false;
    opened.clear();
    ShownForm();
  }

  // The order is fixed: a fresh window, arrange, the run under the closer, then check, and only
  // then the tests for anything left over. Check has to come before those, since it takes the
  // boxes it expects and whatever remains counts as a surprise.
  void RunCase(const RowCase& c, const std::string& name) {
    FreshWindow();
    if (c.arrange)
      c.arrange();
    // A disabled row would do nothing, and a case such as find-frame, which expects no change,
    // would then pass without having run anything. The fatal check ends this one row; the caller
    // goes on to the next.
    ASSERT_TRUE(Commands().CanRun(name)) << "the case leaves the row unable to run";
    opened.clear();
    closer.start();
    Commands().Run(name);
    // Stopped before the events below are processed, so a window the row merely leaves on the
    // screen stays open for check to look at.
    closer.stop();
    // Lets work the command queued take effect before check reads the window.
    QCoreApplication::processEvents();
    if (c.check)
      c.check();
    EXPECT_EQ(Asked(), std::vector<std::string>()) << "boxes the case does not expect";
    // The modal callback is called only now, so it names a window of the present form. The whole
    // lists are compared, so a second modal window fails the case as surely as a missing one.
    std::vector<std::string> expectedModal;
    if (c.modal)
      expectedModal.push_back(c.modal()->metaObject()->className());
    EXPECT_EQ(opened, expectedModal) << "the modal windows the row opened";
    // Joining the captions shows a second prompt as well, and an empty prompt demands that no
    // parameter dialog was shown.
    EXPECT_EQ(Std(Answers().shown.join(" | ")), Std(c.prompt))
        << "the parameter dialogs the row asked";
  }

  // The text as an edit leaves it: a command that asks before leaving unsaved changes asks.
  void Edited(const QString& text) {
    // Inserting over a full selection is one undoable edit, where setPlainText would throw the
    // undo history away.
    QTextCursor cursor(Editor().document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
  }
  // The text with nothing to save.
  void Unmodified(const QString& text) {
    Editor().setPlainText(text);
    // Cleared after the text is set, so that setting it cannot leave the document marked as
    // changed. The exit case depends on this: its window must close without a question.
    Form().Document().SetModified(false);
  }
  // A reference of two lines (1-3 s, 4-6 s) in the test's folder.
  QString ReferenceFile() {
    // At 25 frames a second the two lines fall on frames 25-75 and 100-150, which are the pairs
    // new-translation expects to find in the text.
    WriteBytes(Path("en.srt"),
               "1\n00:00:01,000 --> 00:00:03,000\nOne\n\n2\n00:00:04,000 --> 00:00:06,000\nTwo\n");
    return Path("en.srt");
  }
  // Lines count from zero, as the document's blocks do, and the caret lands at the start of the
  // line with nothing selected.
  void CaretOn(int line) {
    Editor().setTextCursor(QTextCursor(Editor().document()->findBlockByNumber(line)));
  }
  // A subtitle file in the test's folder, opened as the window opens a file.
  void OpenFile(const QString& name, const QByteArray& bytes,
                std::optional<TextEncoding> forced = std::nullopt) {
    // The bytes are written as given, so a case controls line ends and encoding exactly. Without a
    // forced encoding the choice is left to the opening; the reload cases force a wrong one.
    WriteBytes(Path(name), bytes);
    Files().OpenSubtitleFile(Path(name), forced);
  }
  // The film open, standing on frame 300.
  void OpenFilm() {
    // The film exists only in the fake player and no file is written for it. That is enough for
    // the video commands, and sync-to-audio relies on the file being absent.
    player->AddVideo(Path("film.avi").toStdString(), kFilm);
    Form().Video().OpenVideoFile(Path("film.avi").toStdString());
    ASSERT_TRUE(Form().Video().VideoOpen());
    QCoreApplication::processEvents();  // what the opening queued: the timeline
    // Placed after the queued work has run, so that nothing left over from opening the film can
    // move the frame. The frame is far from both ends, leaving room for jumps either way.
    player->SetCurrentFrame(300);
    // The film must stand still here, or a row that starts playback would pass without doing
    // anything.
    ASSERT_NE(player->Mode(), PlayerMode::Playing);
  }
  // Only playing is told apart; paused and stopped count alike. The exact frame can be asked for
  // even during playback, as the play case does with frame 300.
  void ExpectFrame(int frame, bool playing) {
    EXPECT_EQ(player->CurrentFrame(), frame);
    EXPECT_EQ(player->Mode() == PlayerMode::Playing, playing)
        << "mode " << static_cast<int>(player->Mode());
  }
  // Texts compared as std::string, which a failed check prints readably.
  static std::string Std(const QString& text) { return text.toStdString(); }
  std::string Shown() { return Std(Text()); }
  std::string EncodingShown() {
    // Trimmed, so that blanks around the label's text do not matter when it is compared with the
    // encoding's name.
    return Std(Form().Window().EncodingStripLabel()->text().trimmed());
  }
  static std::string Label(TextEncoding encoding) { return std::string(EncodingLabel(encoding)); }
  // The boxes shown since the last look, in order; a case takes those it expects, and any
  // other fails it.
  std::vector<ScriptedMessageBoxes::Shown> TakeBoxes() { return std::exchange(boxes.shown, {}); }
  // Asking also empties the record: a second call returns nothing until another box is shown.
  // Captions are dropped, so a case that needs them uses TakeBoxes.
  std::vector<std::string> Asked() {
    std::vector<std::string> texts;
    for (const auto& box : TakeBoxes())
      texts.push_back(box.text);
    return texts;
  }
  // What a command could change, in one text: the document, the selection, the clipboard, the
  // file and its encoding, what the player was told, the toggles, the measurements and the
  // windows on the screen.
  std::string State() {
    // Two calls are compared by find-frame, so a value belongs here only if it stays the same
    // while nothing happens.
    QStringList state = {Text(),
                         QString("%1+%2").arg(Editor().SelStart()).arg(Editor().SelLength()),
                         QApplication::clipboard()->text(),
                         FileName(),
                         Form().Window().EncodingStripLabel()->text(),
                         Form().Window().MeasurementsLabel()->text()};
    // The player's calls pile up from the moment the film opens, so a case clears them before its
    // first State to keep a failure short to read.
    for (const std::string& call : player->Calls())
      state << QString::fromStdString(call);
    for (const char* toggle : {"toggle-subtitle-display", "toggle-timeline", "toggle-spelling"})
      state << QString("%1=%2").arg(toggle).arg(Commands().IsChecked(toggle));
    // Hidden windows are skipped, so a dialog that was merely created does not count, but one that
    // was shown does.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible())
        state << window->metaObject()->className();
    }
    return Std(state.join('\n'));
  }
  // The parameter dialog answers OK once after `fill`.
  void Answer(DialogAnswers::Answer fill) { Answers().answers.push_back(std::move(fill)); }

  std::vector<RowCase> Cases();

  ScratchFolder dictionaries;
  QTimer closer;
  std::vector<std::string> opened;  // the classes of the modal windows the closer found
  // A toggle's state before its row ran, and that of its neighbour.
  bool before = false;
  bool timelineBefore = false;
  bool displayBefore = false;
  std::string stateBefore;
};

// The same Polish letters "ąś" after a frame line, as each reading shows them.
const QString kPolish = QString::fromUtf8("{1}{}ąś");

// The callbacks hold `this` and copies of plain values and look up the form, editor and commands
// only when they run, so one list serves window after window. Nothing local to this function may
// be captured by reference, as its locals are gone by the time a case runs.
std::vector<RowCase> CommandRowsTest::Cases() {
  const auto openNamed = [this] {
    // Opened from a file so that the text has a name to lose. The entry is asserted to be enabled
    // first, so that finding it disabled after close-subtitles shows a change.
    OpenFile("a.txt", "{1}{2}a\r\n");
    ASSERT_TRUE(Commands().IsEnabled("close-subtitles"));
  };
  // A text and the encoding it starts in; the row must move it to its own.
  const auto encodingCase = [this](const char* name, TextEncoding start, TextEncoding target) {
    // Start and target must differ, or the row could do nothing and still pass; that is why the
    // UTF-16 row starts in Windows-1250 and the others in UTF-16.
    return RowCase{{name},
                   [this, start] {
                     Unmodified("{1}{2}abc");
                     Form().Encodings().ChooseEncoding(start);
                   },
                   [this, name, target] {
                     EXPECT_EQ(EncodingShown(), Label(target));
                     EXPECT_TRUE(Commands().IsChecked(name));
                     // Choosing an encoding leaves the letters on the screen alone; it is
                     // reloading, below, that reads the bytes again.
                     EXPECT_EQ(Shown(), "{1}{2}abc");
                   }};
  };
  // A file whose bytes read as "ąś" only in `target`, first opened in another encoding.
  const auto reloadCase = [this](const char* name, QByteArray bytes, TextEncoding wrong,
                                 TextEncoding target) {
    return RowCase{{name},
                   [this, bytes, wrong] {
                     OpenFile("r.txt", bytes, wrong);
                     // Proves the first reading really was wrong; if it already showed the
                     // expected letters, the row would have nothing to correct.
                     ASSERT_NE(Shown(), kPolish.toStdString());
                   },
                   [this, target] {
                     EXPECT_EQ(Shown(), kPolish.toStdString());
                     EXPECT_EQ(EncodingShown(), Label(target));
                     // The text has to come from the same file read anew, with its name kept.
                     EXPECT_EQ(Std(FileName()), Std(Path("r.txt")));
                   }};
  };
  // A text command that asks a question and then rewrites the text.
  const auto questionCase = [this](std::vector<std::string> names, const char* question,
                                   const char* from, const char* to) {
    // The text goes in as an unsaved edit and the scripted box lets the command go ahead, so each
    // case fixes both the wording of the question and the result.
    return RowCase{std::move(names), [this, from] { Edited(from); },
                   [this, question, to] {
                     // Exactly one box is allowed, and taking it here keeps RunCase from reporting
                     // it as unexpected.
                     EXPECT_EQ(Asked(), std::vector<std::string>{question});
                     EXPECT_EQ(Shown(), to);
                   }};
  };
  // The film standing on frame 300; the row moves it.
  const auto moveCase = [this](const char* name, bool playingBefore, int frame, bool playing) {
    // Each use starts in the opposite playing state to the one it expects, so the row has to
    // change it. From frame 300 the single step gives 301, a second at 25 frames gives 325, and a
    // jump of 50 frames gives 350.
    return RowCase{{name},
                   [this, playingBefore] {
                     OpenFilm();
                     if (playingBefore)
                       Form().Video().Play();
                   },
                   [this, frame, playing] { ExpectFrame(frame, playing); }};
  };
  // One line holding a colour tag, a double space, a space between digits, spaces around the bar
  // and spaces at the end. Each cleaning command removes only its own kind, so each leaves a
  // different text and none can stand in for another.
  const char* const kSpaces = "{1}{2}{c:$0000FF}a  b 1 0 | c  \n";

  return {
      // Plik
      {{"new-document", "new-document-button"},
       openNamed,
       [this] {
         EXPECT_EQ(Shown(), "");
         EXPECT_EQ(Std(FileName()), Std(SubtitleDocument::UntitledName));
         // Only closing the text disables its entry.
         EXPECT_TRUE(Commands().IsEnabled("close-subtitles"));
       }},
      {{"close-subtitles"},
       openNamed,
       [this] {
         EXPECT_EQ(Shown(), "");
         EXPECT_EQ(Std(FileName()), Std(SubtitleDocument::UntitledName));
         EXPECT_FALSE(Commands().IsEnabled("close-subtitles"));
       }},
      {{"open-video", "open-video-button"},
       [this] {
         player->AddVideo(Path("film.avi").toStdString(), kFilm);
         dialogs.videoAnswers = {Path("film.avi")};
       },
       [this] {
         EXPECT_TRUE(Form().Video().VideoOpen());
         EXPECT_EQ(player->FileName(), Path("film.avi").toStdString());
         // The subtitle dialog was never shown, which tells this row from open-subtitles.
         EXPECT_EQ(dialogs.openShown, 0);
       }},
      {{"open-subtitles", "open-subtitles-button"},
       [this] {
         WriteBytes(Path("b.txt"), "{5}{6}b\r\n");
         dialogs.openAnswers = {Path("b.txt")};
       },
       [this] {
         EXPECT_EQ(dialogs.openShown, 1);
         // The file's CR LF line end becomes a single line feed in the editor; saving turns it
         // back, as the save cases show.
         EXPECT_EQ(Shown(), "{5}{6}b\n");
         EXPECT_EQ(Std(FileName()), Std(Path("b.txt")));
         EXPECT_FALSE(Form().Video().VideoOpen());
       }},
      {{"close-video"},
       [this] { OpenFilm(); },
       [this] {
         EXPECT_FALSE(Form().Video().VideoOpen());
         EXPECT_FALSE(player->IsOpen());
       }},
      {{"save", "save-button"},
       [this] {
         OpenFile("s.txt", "{1}{2}a\r\n");
         Edited("{1}{2}zapisane\n");
         // An answer this row must not use: a row wrongly bound to save-as would write other.txt
         // and fail the checks below.
         dialogs.saveAnswers = {Path("other.txt")};
       },
       [this] {
         EXPECT_TRUE(dialogs.saveOffered.empty());
         EXPECT_EQ(ReadBytes(Path("s.txt")).toStdString(), "{1}{2}zapisane\r\n");
         EXPECT_FALSE(QFile::exists(Path("other.txt")));
         EXPECT_FALSE(FileNameBold());
       }},
      {{"save-as"},
       [this] {
         OpenFile("s.txt", "{1}{2}a\r\n");
         Edited("{1}{2}zapisane\n");
         dialogs.saveAnswers = {Path("as.txt")};
       },
       [this] {
         ASSERT_EQ(dialogs.saveOffered.size(), 1u);
         // The dialog is offered the present path, and after the save the document goes by the new
         // one while the old file keeps its old bytes.
         EXPECT_EQ(Std(dialogs.saveOffered[0]), Std(Path("s.txt")));
         EXPECT_EQ(ReadBytes(Path("as.txt")).toStdString(), "{1}{2}zapisane\r\n");
         EXPECT_EQ(ReadBytes(Path("s.txt")).toStdString(), "{1}{2}a\r\n");
         EXPECT_EQ(Std(FileName()), Std(Path("as.txt")));
       }},
      encodingCase("encoding-windows-1250", TextEncoding::Utf16Le, TextEncoding::Windows1250),
      encodingCase("encoding-iso-8859-2", TextEncoding::Utf16Le, TextEncoding::Iso88592),
      encodingCase("encoding-utf-8", TextEncoding::Utf16Le, TextEncoding::Utf8),
      encodingCase("encoding-utf-8-bom", TextEncoding::Utf16Le, TextEncoding::Utf8WithMark),
      encodingCase("encoding-utf-16", TextEncoding::Windows1250, TextEncoding::Utf16Le),
      // 0xB9 0x9C are "ąś" in Windows-1250 and "š" and a control in ISO-8859-2; 0xB1 0xB6 are
      // "ąś" in ISO-8859-2 and "±¶" in Windows-1250.
      reloadCase("reload-as-windows-1250", "{1}{}\xB9\x9C", TextEncoding::Iso88592,
                 TextEncoding::Windows1250),
      reloadCase("reload-as-iso-8859-2", "{1}{}\xB1\xB6", TextEncoding::Windows1250,
                 TextEncoding::Iso88592),
      reloadCase("reload-as-utf-8", "{1}{}\xC4\x85\xC5\x9B", TextEncoding::Windows1250,
                 TextEncoding::Utf8),
      reloadCase("reload-as-utf-16", QStringEncoder(QStringConverter::Utf16LE).encode(kPolish),
                 TextEncoding::Windows1250, TextEncoding::Utf16Le),
      {{"exit"},
       [this] { Unmodified("{1}{2}a"); },
       [this] {
         // The window is closed but the form still lives, so its text can be read and shown to be
         // untouched.
         EXPECT_FALSE(Form().Window().isVisible());
         EXPECT_EQ(Shown(), "{1}{2}a");
       }},

      // Edycja
      {{"find-text", "find-text-button"},
       nullptr,
       [this] {
         // Find and replace each check that the other's window stayed hidden, which would catch
         // the two rows being swapped.
         EXPECT_TRUE(Form().Find().Dialog().isVisible());
         EXPECT_FALSE(Form().Replace().Dialog().isVisible());
       }},
      {{"replace-text"},
       nullptr,
       [this] {
         EXPECT_TRUE(Form().Replace().Dialog().isVisible());
         EXPECT_FALSE(Form().Find().Dialog().isVisible());
       }},
      // Hidden and never given a job: it must do nothing at all.
      {{"find-frame"},
       [this] {
         OpenFilm();
         Edited("{10}{20}a\n{30}{40}b");
         // The selection runs into the second line and differs from the clipboard, so a stray
         // copy, paste or nudge would show in State.
         Editor().SetSelection(1, 12);
         QApplication::clipboard()->setText("schowek");
         player->ClearCalls();
         stateBefore = State();
       },
       [this] { EXPECT_EQ(State(), stateBefore); }},
      {{"undo"},
       [this] {
         // The nudge adds 5 frames, {10}{20} to {15}{25}, and gives undo one known step to take
         // back. The enabled redo entry then shows the step was undone and not simply edited away.
         Unmodified("{10}{20}a");
         Commands().Run("nudge-forward");
         ASSERT_EQ(Shown(), "{15}{25}a");
       },
       [this] {
         EXPECT_EQ(Shown(), "{10}{20}a");
         EXPECT_TRUE(Commands().IsEnabled("redo"));
       }},
      {{"redo"},
       [this] {
         Unmodified("{10}{20}a");
         Commands().Run("nudge-forward");
         Commands().Run("undo");
         // Asserted so that the later {15}{25} can only come from redo and not from an undo that
         // failed.
         ASSERT_EQ(Shown(), "{10}{20}a");
       },
       [this] {
         EXPECT_EQ(Shown(), "{15}{25}a");
         EXPECT_FALSE(Commands().IsEnabled("redo"));
       }},
      {{"copy"},
       [this] {
         Unmodified("abc def");
         Editor().SetSelection(4, 3);
         // The clipboard starts with a word that is not in the text. Copy must replace it with
         // "def" and leave the text; paste, from the same start, must do the reverse.
         QApplication::clipboard()->setText("schowek");
       },
       [this] {
         EXPECT_EQ(Std(QApplication::clipboard()->text()), "def");
         EXPECT_EQ(Shown(), "abc def");
       }},
      {{"paste"},
       [this] {
         Unmodified("abc def");
         Editor().SetSelection(4, 3);
         QApplication::clipboard()->setText("schowek");
       },
       [this] {
         EXPECT_EQ(Shown(), "abc schowek");
         EXPECT_EQ(Std(QApplication::clipboard()->text()), "schowek");
       }},
      {{"settings"}, nullptr, nullptr, [this] { return &Form().SettingsWindow(); }},
      {{"subtitle-font"}, nullptr, nullptr, [this] { return &Form().FontDialog(); }},
      {{"toggle-spelling"},
       [this] {
         // The starting state is read and not assumed, so the case holds whichever way the setting
         // begins. The check mark and the speller must agree before the row runs and after it.
         before = Commands().IsChecked("toggle-spelling");
         ASSERT_EQ(Form().Spelling().Enabled(), before);
       },
       [this] {
         EXPECT_EQ(Commands().IsChecked("toggle-spelling"), !before);
         EXPECT_EQ(Form().Spelling().Enabled(), !before);
       }},
      {{"next-misspelt-word"},
       [this] {
         Unmodified("{1}{2}Ala ma kotx");
         CaretOn(0);
         // The speller may not be ready as soon as the window is shown, so the case waits up to
         // ten seconds for it; before that there would be no misspelt word to find.
         ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Spelling().Ready(); }, 10000));
       },
       [this] { EXPECT_EQ(Std(Editor().textCursor().selectedText()), "kotx"); }},

      // Tekst
      {{"time-to-frames", "time-to-frames-button"},
       [this] {
         // 2 s at the scripted 30 frames a second gives frame 60. The film's rate of 25 would give
         // 50, so the result shows the typed rate was used.
         Edited("00:00:02:a\n");
         Answer([](ParameterDialog& d) { d.frameRateCombo->lineEdit()->setText("30"); });
       },
       [this] { EXPECT_EQ(Shown(), "{60}{}a\n"); },
       nullptr,
       "Czas --> Klatka"},
      {{"frames-to-time", "frames-to-time-button"},
       [this] {
         // 37 / 25 is 1.48 s, written as the whole second 00:00:01. The chosen format has no end
         // time, so frame 60 disappears.
         Edited("{37}{60}Tak\n");
         Answer([](ParameterDialog& d) {
           d.frameRateCombo->lineEdit()->setText("25.000");
           d.spaceSeparatedTimeFormat->setChecked(true);
         });
       },
       [this] { EXPECT_EQ(Shown(), "00:00:01 Tak\n"); },
       nullptr,
       "Klatka --> Czas"},
      {{"shift-frames", "shift-frames-button"},
       [this] {
         Edited("{100}{200}a\n");
         Answer([](ParameterDialog& d) {
           d.shiftField->setText("10");
           // Both boxes are ticked, so both frames move by 10.
           d.shiftStartFrames->setChecked(true);
           d.shiftEndFrames->setChecked(true);
         });
       },
       [this] { EXPECT_EQ(Shown(), "{110}{210}a\n"); },
       nullptr,
       "Dodaj/odejmij klatki"},
      {{"set-display-length", "set-display-length-button"},
       [this] {
         // The new end is counted from the start, 100 + 50 = 150, and replaces the old 200 because
         // overwriting is ticked.
         Edited("{100}{200}a\n");
         Answer([](ParameterDialog& d) {
           d.displayLengthField->setText("50");
           d.overwriteEndFrames->setChecked(true);
         });
       },
       [this] { EXPECT_EQ(Shown(), "{100}{150}a\n"); },
       nullptr,
       "Ilość klatek wyświetlania tekstu"},
      {{"change-frame-rate"},
       [this] {
         // The rate doubles, so each frame number does: 250 to 500 and 500 to 1000. The {1}{1}
         // line states the rate, so its text changes from 25 to 50 while its own frames stay.
         Edited("{1}{1}25\n{250}{500}Ala\n");
         Answer([](ParameterDialog& d) {
           d.currentRateCombo->lineEdit()->setText("25");
           d.newRateCombo->lineEdit()->setText("50");
         });
       },
       [this] { EXPECT_EQ(Shown(), "{1}{1}50\n{500}{1000}Ala\n"); },
       nullptr,
       "Zmień liczbę klatek na sekundę"},
      {{"set-video-frame-rate"},
       [this] {
         OpenFilm();
         // The film's 1500 frames in 60 s give the rate 25, which is added as a first line; the
         // subtitle's frames are not converted.
         Edited("{250}{500}Ala\n");
       },
       [this] { EXPECT_EQ(Shown(), "{1}{1}25\n{250}{500}Ala\n"); }},
      // Sorting keeps the empty line that deleting the empty lines takes away.
      questionCase({"sort-by-start", "sort-by-start-button"}, "Posortować napisy?",
                   "{200}{}b\n\n{100}{}a\n", "\n{100}{}a\n{200}{}b\n"),
      questionCase({"delete-empty-lines", "delete-empty-lines-button"},
                   "Usunąć puste linie tekstu?", "{200}{}b\n\n{100}{}a\n", "{200}{}b\n{100}{}a\n"),
      questionCase({"delete-lines-without-text"}, "Usunąć linie bez tekstu?", "{1}{2}\n\n{3}{4}a\n",
                   "\n{3}{4}a\n"),
      {{"nudge-forward"},
       [this] {
         // With the caret on the second line and nothing selected only that line moves, by 5
         // frames; the first shows that the rest of the text is left alone.
         Edited("{10}{20}a\n{30}{40}b\n");
         CaretOn(1);
       },
       [this] { EXPECT_EQ(Shown(), "{10}{20}a\n{35}{45}b\n"); }},
      {{"nudge-back"},
       [this] {
         Edited("{10}{20}a\n{30}{40}b\n");
         CaretOn(1);
       },
       [this] { EXPECT_EQ(Shown(), "{10}{20}a\n{25}{35}b\n"); }},
      questionCase({"remove-double-spaces"}, "Usunąć podwójne spacje?", kSpaces,
                   "{1}{2}{c:$0000FF}a b 1 0 | c\n"),
      questionCase({"remove-spaces-between-digits"}, "Usunąć spacje między cyframi?", kSpaces,
                   "{1}{2}{c:$0000FF}a  b 10 | c  \n"),
      questionCase({"remove-spaces-around-bar"},
                   "Usunąć spacje przed i za podzielnikiem wiersza (|)?\n\nJeżeli dookoła | jest "
                   "więcej spacji wywołaj funkcję kilka razy.",
                   kSpaces, "{1}{2}{c:$0000FF}a  b 1 0|c  \n"),
      questionCase({"remove-trailing-spaces"}, "Usunąć spacje na końcu linii?", kSpaces,
                   "{1}{2}{c:$0000FF}a  b 1 0 | c\n"),
      questionCase({"remove-colour"},
                   "Usunięcie informacji o kolorze\nspowoduje wyczyszczenie wszystkich napisów w "
                   "nawiasach klamrowych\n(wyłączając dwie pierwsze pary nawiasów)\n\nUsunąć "
                   "informacje o kolorach?",
                   kSpaces, "{1}{2}a  b 1 0 | c  \n"),
      {{"check-subtitles"},
       [this] { Unmodified("{10}{5}a\n"); },
       [this] {
         EXPECT_TRUE(Form().CheckList().isVisible());
         EXPECT_FALSE(Form().Find().Dialog().isVisible());
       }},
      // The film's sound is looked at in the background: a file that is not there ends it with
      // the analysis's own message, under the command's caption.
      {{"sync-to-audio"},
       [this] {
         OpenFilm();
         Edited("{100}{200}a\n");
       },
       [this] {
         // The progress window still exists here because the work runs on after the command has
         // returned.
         auto* progress = Form().Window().findChild<QProgressDialog*>();
         ASSERT_NE(progress, nullptr);
         EXPECT_EQ(Std(progress->windowTitle()), "Dopasuj napisy do dźwięku");
         // The wait turns the event loop, which lets the background work deliver its message; with
         // no box within ten seconds the case stops before reading shown[0].
         ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }, 10000));
         const auto shown = TakeBoxes();
         EXPECT_EQ(shown[0].caption, "Dopasuj napisy do dźwięku");
         EXPECT_EQ(Shown(), "{100}{200}a\n");
       }},
      // The reference beside the text.
      {{"open-reference"},
       [this] {
         // The first line gives the text a rate of 25 frames a second, and the text must come
         // through the opening of the reference unchanged.
         Unmodified("{1}{1}25\n{25}{75}a\n");
         dialogs.openAnswers.push_back(ReferenceFile());
       },
       [this] {
         EXPECT_TRUE(Form().Reference().Controller().HasReference());
         EXPECT_TRUE(Form().Reference().Pane().isVisible());
         EXPECT_EQ(Shown(), "{1}{1}25\n{25}{75}a\n");
       }},
      {{"new-translation"},
       [this] {
         Unmodified("{1}{1}25\n");
         // The reference is opened directly, so the row itself has no file to ask for and the text
         // must gain one empty line for each line of the reference.
         ASSERT_TRUE(Form().Reference().Controller().OpenFile(ReferenceFile()));
       },
       [this] { EXPECT_EQ(Shown(), "{1}{1}25\n{25}{75}\n{100}{150}\n"); }},
      // Without a reference it asks for one first; cancelled, nothing happens.
      {{"sync-to-reference"},
       [this] { Unmodified("{1}{1}25\n{25}{75}a\n"); },
       [this] {
         // No file answer was scripted, so the request for a reference counts as cancelled, and
         // the cancel must not raise a message.
         EXPECT_TRUE(TakeBoxes().empty());
         EXPECT_FALSE(Form().Reference().Controller().HasReference());
         EXPECT_EQ(Shown(), "{1}{1}25\n{25}{75}a\n");
       }},
      {{"next-untranslated"},
       [this] {
         Unmodified("{1}{1}25\n{25}{75}a\n{100}{150}\n");
         CaretOn(0);
       },
       [this] { EXPECT_EQ(Editor().textCursor().blockNumber(), 2); }},
      {{"previous-untranslated"},
       [this] {
         Unmodified("{1}{1}25\n{25}{75}\n{100}{150}b\n");
         CaretOn(2);
       },
       [this] { EXPECT_EQ(Editor().textCursor().blockNumber(), 1); }},

      // Obraz
      {{"go-to-frame"},
       [this] {
         OpenFilm();
         Answer([](ParameterDialog& d) { d.goToFrameField->setText("77"); });
       },
       [this] { ExpectFrame(77, false); },
       nullptr,
       "Skok do klatki filmu"},
      {{"start-from-video"},
       [this] {
         OpenFilm();
         Edited("{10}{20}Ala");
         CaretOn(0);
         // Frame 100 replaces the start even though it lies past the end frame 20; the other
         // number is not adjusted. The end-from-video case changes only the end from the same
         // text.
         player->SetCurrentFrame(100);
       },
       [this] { EXPECT_EQ(Shown(), "{100}{20}Ala"); }},
      {{"end-from-video", "end-from-video-altgr"},
       [this] {
         OpenFilm();
         Edited("{10}{20}Ala");
         CaretOn(0);
         player->SetCurrentFrame(100);
       },
       [this] { EXPECT_EQ(Shown(), "{10}{100}Ala"); }},
      {{"caret-to-video-frame"},
       [this] {
         OpenFilm();
         Edited("{10}{50}a\n{100}{150}b\n{200}{250}c");
         CaretOn(0);
         // Frame 220 lies inside {200}{250}, so the caret goes to the third line, and the film
         // must stay where it was.
         player->SetCurrentFrame(220);
       },
       [this] {
         EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
         ExpectFrame(220, false);
       }},
      {{"play-from-caret-line"},
       [this] {
         OpenFilm();
         Edited("{10}{50}a\n{100}{150}b\n{200}{250}c");
         CaretOn(1);
       },
       [this] { ExpectFrame(100, true); }},
      {{"play-caret-line"},
       [this] {
         OpenFilm();
         Edited("{10}{50}a\n{100}{150}b\n{200}{250}c");
         CaretOn(1);
       },
       [this] { ExpectFrame(100, true); }},
      {{"play-before-caret-line"},
       [this] {
         OpenFilm();
         Edited("{10}{50}a\n{100}{150}b\n{200}{250}c");
         CaretOn(1);
       },
       [this] { ExpectFrame(87, true); }},
      {{"play-after-caret-line"},
       [this] {
         OpenFilm();
         Edited("{10}{50}a\n{100}{150}b\n{200}{250}c");
         CaretOn(1);
       },
       [this] { ExpectFrame(150, true); }},
      moveCase("play", false, 300, true),
      moveCase("toggle-pause", true, 300, false),
      moveCase("stop", true, 0, false),
      moveCase("jump-forward", false, 350, true),
      moveCase("jump-back", false, 250, true),
      moveCase("frame-forward", true, 301, false),
      moveCase("frame-back", true, 299, false),
      moveCase("second-forward", true, 325, false),
      moveCase("second-back", true, 275, false),
      {{"measure-line-delay"},
       [this] {
         OpenFilm();
         Edited("{100}{150}x");
         CaretOn(0);
         player->SetCurrentFrame(130);
       },
       [this] {
         const auto shown = TakeBoxes();
         ASSERT_EQ(shown.size(), 1u);
         EXPECT_EQ(shown[0].caption, "Opóźnienie filmu");
         // The delay is the film's frame less the line's start, 130 - 100 = 30, looked for between
         // blank lines so that digits elsewhere in the message cannot match.
         EXPECT_NE(shown[0].text.find("\n\n30\n\n"), std::string::npos);
         // This row only reports; it must not fill either of the two measurements the correction
         // uses.
         EXPECT_FALSE(Form().Delay().FirstTaken() || Form().Delay().SecondTaken());
       }},
      {{"measure-first-delay"},
       [this] {
         OpenFilm();
         Edited("{100}{120}a");
         CaretOn(0);
         player->SetCurrentFrame(110);
       },
       [this] {
         EXPECT_EQ(Std(Form().Window().MeasurementsLabel()->text()),
                   "Pomiar 1: klatka tekstu 100, klatka filmu 110");
         // The first and second measurements share the same arrangement, so which one is taken is
         // what tells the two rows apart.
         EXPECT_TRUE(Form().Delay().FirstTaken());
         EXPECT_FALSE(Form().Delay().SecondTaken());
       }},
      {{"measure-second-delay"},
       [this] {
         OpenFilm();
         Edited("{100}{120}a");
         CaretOn(0);
         player->SetCurrentFrame(110);
       },
       [this] {
         EXPECT_EQ(Std(Form().Window().MeasurementsLabel()->text()),
                   "Pomiar 2: klatka tekstu 100, klatka filmu 110");
         EXPECT_TRUE(Form().Delay().SecondTaken());
         EXPECT_FALSE(Form().Delay().FirstTaken());
       }},
      {{"apply-geometric-correction"},
       [this] {
         OpenFilm();
         Edited("{100}{120}a\n{1000}{1020}b");
         CaretOn(0);
         player->SetCurrentFrame(110);
         // A measurement pairs the caret line's start with the film's frame at that moment, so the
         // caret and the player have to be placed before each one.
         Form().Delay().MeasureFirst();
         CaretOn(1);
         player->SetCurrentFrame(1010);
         Form().Delay().MeasureSecond();
         Editor().selectAll();
       },
       [this] {
         EXPECT_EQ(Asked(),
                   std::vector<std::string>{"Pomiar 1: klatka tekstu 100, klatka filmu 110\n"
                                            "Pomiar 2: klatka tekstu 1000, klatka filmu 1010"
                                            "\n\nPrzesunąć napisy w sposób geometryczny?"});
         // Both measurements are 10 frames apart, 100 to 110 and 1000 to 1010, so the stretch
         // comes out as an even shift and the ends move with the starts, 120 to 130 and 1020 to
         // 1030.
         EXPECT_EQ(Shown(), "{110}{130}a\n{1010}{1030}b");
       }},
      {{"toggle-subtitle-display", "toggle-subtitle-display-button"},
       [this] {
         OpenFilm();
         // The overlay's state and the timeline's mark are both noted, so that a row bound to the
         // other toggle fails on both.
         before = Form().Overlay().IsOn();
         timelineBefore = Commands().IsChecked("toggle-timeline");
       },
       [this] {
         EXPECT_EQ(Form().Overlay().IsOn(), !before);
         EXPECT_EQ(Commands().IsChecked("toggle-subtitle-display"), !before);
         EXPECT_EQ(Commands().IsChecked("toggle-timeline"), timelineBefore);  // the timeline's own
       }},
      {{"toggle-timeline"},
       [this] {
         OpenFilm();
         before = Commands().IsChecked("toggle-timeline");
         // The mark and the visible timeline must agree beforehand, or the flip checked below
         // would say little about the widget.
         ASSERT_EQ(Form().Window().Timeline()->isVisible(), before);
         displayBefore = Form().Overlay().IsOn();
       },
       [this] {
         EXPECT_EQ(Commands().IsChecked("toggle-timeline"), !before);
         EXPECT_EQ(Form().Window().Timeline()->isVisible(), !before);
         EXPECT_EQ(Form().Overlay().IsOn(), displayBefore);
       }},

      // Pomoc
      {{"help"}, nullptr, nullptr, [this] { return &Form().Help(); }},
      {{"about"}, nullptr, nullptr, [this] { return &Form().About(); }},
  };
}

// Rows that share a case each run it in a window of their own. The trace adds the row's name to a
// failure, which otherwise would point only at shared lines.
TEST_F(CommandRowsTest, EachRowDoesWhatItsCommandDoes) {
  for (const RowCase& c : Cases()) {
    for (const std::string& name : c.names) {
      SCOPED_TRACE(name);
      RunCase(c, name);
    }
  }
}

// Works in both directions: each name in the cases must be a row with a command, and each such row
// must be named by a case. The cases are only listed here and none of their callbacks runs.
TEST_F(CommandRowsTest, EveryRowThatRunsACommandHasACase) {
  std::set<std::string> covered;
  for (const RowCase& c : Cases()) {
    for (const std::string& name : c.names) {
      // Insert reports false for a name already in the set, so a row named twice is caught even
      // within one case.
      EXPECT_TRUE(covered.insert(name).second) << name << " has two cases";
      const CommandEntry* row = FindCommandEntry(name);
      // An unknown name gives a null row, and the test for it comes first so that it is never
      // followed.
      EXPECT_TRUE(row && RunnableEntry(*row).handler) << name << " is no row that runs a command";
    }
  }
  QStringList missing;
  // Only items and tool buttons with a handler need a case. The names are gathered and reported
  // together, so one run shows the whole list of what is missing.
  for (const CommandEntry& e : CommandTable()) {
    if ((e.kind == EntryKind::Item || e.kind == EntryKind::ToolButton) &&
        RunnableEntry(e).handler && !covered.count(std::string(e.id)))
      missing << QString::fromUtf8(e.id.data(), static_cast<qsizetype>(e.id.size()));
  }
  EXPECT_TRUE(missing.empty()) << "rows without a case: " << missing.join(", ").toStdString();
}

}  // namespace
}  // namespace klatkarz::testing
