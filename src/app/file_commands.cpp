#include "app/file_commands.h"

#include <QFileInfo>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <utility>

#include "app/code_page_text.h"
#include "app/command_set.h"
#include "app/editor_document.h"
#include "app/editor_lines.h"
#include "app/file_dialogs.h"
#include "app/subtitle_editor.h"
#include "overlay/subtitle_display.h"

namespace klatkarz {

FileCommands::FileCommands(EditorDocument& document, QLabel& fileNameLabel, QLabel& cursorLabel,
                           CommandSet& commands, MessageBoxes& boxes, FileDialogs& dialogs,
                           SubtitleDisplay& display, TimeStyle& timeStyle, Hooks hooks)
    : document_(document),
      editor_(document.Editor()),
      fileNameLabel_(fileNameLabel),
      cursorLabel_(cursorLabel),
      commands_(commands),
      boxes_(boxes),
      dialogs_(dialogs),
      display_(display),
      timeStyle_(timeStyle),
      hooks_(std::move(hooks)) {}

bool FileCommands::QuerySaveChanges() {
  if (!editor_.document()->isModified())
    return true;
  switch (boxes_.Show("Pytanie",
                      "Aktualny plik tekstowy jest zmodyfikowany\n\nCzy zachować zmiany?",
                      MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return Save();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void FileCommands::MarkUnmodified() {
  editor_.document()->setModified(false);
  SetSaveEnabled(false);
  SetFileNameBold(false);
  if (hooks_.documentClean)
    hooks_.documentClean();
}

recovery::DocumentSnapshot FileCommands::BackupSnapshot() const {
  const files::BrokenLines lines =
      ComposeSubtitleFile(DocumentText(*editor_.document()), fileText_);
  // A name typed relative on the command line would lead elsewhere from another start folder.
  const QString name = fileNameLabel_.text();
  const QString path = name == UntitledName ? name : QFileInfo(name).absoluteFilePath();
  return {path.toUtf8().toStdString(), "windows-1250", files::DominantBreak(lines.breaks),
          files::JoinLines(lines)};
}

void FileCommands::RestoreFromBackup(const recovery::RecoveryContents& backup) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  QString text = DecodeWindows1250(QByteArray::fromStdString(backup.text));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  // Replacing the text passes through an unmodified state; that must not delete the backup the
  // text comes from.
  const auto clean = std::exchange(hooks_.documentClean, nullptr);
  editor_.setPlainText(text);
  hooks_.documentClean = clean;
  fileText_ = files::SplitLines(backup.text);
  const QString path = QString::fromUtf8(backup.path);
  fileNameLabel_.setText(path);
  ShowModified();
  if (path != UntitledName)
    commands_.SetEnabled("Zamknijpliktekstowy1", true);
  editor_.setFocus();
}

void FileCommands::NewDocument() {
  if (!QuerySaveChanges())
    return;
  fileNameLabel_.setText(UntitledName);
  editor_.clear();
  fileText_ = {};
  MarkUnmodified();
  editor_.setFocus();
}

void FileCommands::OpenSubtitles() {
  if (QuerySaveChanges()) {
    if (const auto path = dialogs_.ChooseSubtitleFileToOpen())
      OpenSubtitleFile(*path);
  }
  editor_.window()->update();
}

void FileCommands::OpenSubtitleFile(const QString& path) {
  if (display_.IsOn())
    display_.ToggleDisplay();
  display_.RequestResync();
  LoadedSubtitles loaded = ReadSubtitleFile(path);
  editor_.setPlainText(loaded.text);
  fileText_ = std::move(loaded.original);
  const QString asLoaded = DocumentText(*editor_.document());
  fileNameLabel_.setText(path);

  const QTextBlock first = editor_.document()->begin();
  if (document_.Count() == 0 || first.text().isEmpty()) {
    timeStyle_.value = 0;
  } else if (IsTimeLine(ToDocumentBytes(first.text()), timeStyle_)) {
    const MessageAnswer answer = boxes_.Show(
        "Problem",
        "Plik wydaje się być zapisany w formacie czasowym\nProgram obsługuje wyłącznie format "
        "klatkowy napisów\n\nPrzekonwertować plik na wymagany format?",
        MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes && hooks_.timeToFrames)
      hooks_.timeToFrames();
  }
  if (hooks_.autoShowSubtitles && hooks_.autoShowSubtitles() && !display_.IsOn()) {
    display_.ToggleDisplay();
  }
  // An accepted conversion is a change the file does not have yet.
  if (DocumentText(*editor_.document()) == asLoaded)
    MarkUnmodified();
  else
    ShowModified();
  editor_.setFocus();
  commands_.SetEnabled("Zamknijpliktekstowy1", true);
}

void FileCommands::CloseSubtitles() {
  // The command is spent even when the prompt cancels the new document.
  struct Disable {
    CommandSet& commands;
    ~Disable() { commands.SetEnabled("Zamknijpliktekstowy1", false); }
  } disable{commands_};
  NewDocument();
}

void FileCommands::SaveDocument() {
  Save();
}

void FileCommands::SaveDocumentAs() {
  SaveAs();
}

bool FileCommands::Save() {
  if (fileNameLabel_.text() == UntitledName)
    return SaveAs();
  WriteTo(fileNameLabel_.text());
  MarkUnmodified();
  editor_.setFocus();
  return true;
}

bool FileCommands::SaveAs() {
  const auto path = dialogs_.ChooseSubtitleFileToSave(fileNameLabel_.text());
  if (!path)
    return false;
  if (QFileInfo::exists(*path) &&
      boxes_.Show("Pytanie", "Plik o podanej nazwie istnieje\nZastąpić istniejący plik?",
                  MessageIcon::Question, MessageButtons::YesNoCancel) != MessageAnswer::Yes) {
    return false;
  }
  WriteTo(*path);
  fileNameLabel_.setText(*path);
  MarkUnmodified();
  editor_.setFocus();
  return true;
}

void FileCommands::WriteTo(const QString& path) {
  fileText_ = WriteSubtitleFile(path, DocumentText(*editor_.document()), fileText_);
}

void FileCommands::ShowModified() {
  editor_.document()->setModified(true);
  SetSaveEnabled(true);
  SetFileNameBold(true);
}

void FileCommands::Copy() {
  editor_.copy();
}

void FileCommands::Paste() {
  editor_.paste();
}

void FileCommands::Exit() {
  if (hooks_.closeWindow)
    hooks_.closeWindow();
}

void FileCommands::EditorTextChanged() {
  SetSaveEnabled(editor_.document()->isModified());
  if (editor_.document()->isModified() && hooks_.documentChanged)
    hooks_.documentChanged();
  SetFileNameBold(true);
  UpdateCaretLabel();
  const int count = document_.Count();
  if (count != lastLineCount_) {
    display_.RequestResync();
    lastLineCount_ = count;
  }
}

void FileCommands::ModifiedChanged(bool modified) {
  SetSaveEnabled(modified);
  const auto& report = modified ? hooks_.documentChanged : hooks_.documentClean;
  if (report)
    report();
}

void FileCommands::UpdateCaretLabel() {
  cursorLabel_.setText(
      QStringLiteral("%1:%2 ").arg(document_.CaretLine() + 1).arg(document_.Count() + 1));
}

void FileCommands::SetFileNameBold(bool bold) {
  QFont font = fileNameLabel_.font();
  if (font.bold() == bold)
    return;
  font.setBold(bold);
  fileNameLabel_.setFont(font);
}

void FileCommands::SetSaveEnabled(bool enabled) {
  commands_.SetEnabled("Zapisz1", enabled);
  commands_.SetEnabled("SpeedButtonSave", enabled);
}

}  // namespace klatkarz
