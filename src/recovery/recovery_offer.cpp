/*
 * Puts the backups that the store finds before the user and turns each answer into an action on
 * the file. Unreadable backups are dealt with first, then the readable ones in the store's order
 * until one is restored or the user stops. The list owns the backups and their locks, so leaving
 * early releases the undecided ones and keeps their files.
 */
#include "recovery/recovery_offer.h"

#include <ctime>
#include <vector>

namespace klatkarz::recovery {

std::string FormatBackupTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  // A time that has no local calendar form is shown as its bare count of seconds, so the question
  // can still be asked.
  if (::localtime_r(&seconds, &local) == nullptr)
    return std::to_string(seconds);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M:%S", &local);
  return std::string(text, length);
}

RecoveryAnswer AskAboutBackup(MessageBoxes& boxes, const RecoveryContents& backup) {
  const std::string text = "Znaleziono niezapisane zmiany pliku tekstowego\n" + backup.path +
                           "\nOstatnia kopia zmian: " + FormatBackupTime(backup.savedAt) +
                           "\n\nPrzywrócić zmiany?";
  switch (boxes.Show("Pytanie", text, MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return RecoveryAnswer::Restore;
    case MessageAnswer::No:
      return RecoveryAnswer::Discard;
    // Cancel and any unexpected answer end here, so a backup is discarded only on an explicit No.
    default:
      return RecoveryAnswer::Keep;
  }
}

bool ReportUnreadableBackup(MessageBoxes& boxes, const std::string& backupPath,
                            const std::string& problem) {
  return boxes.Show("Uwaga",
                    "Nie można odczytać kopii niezapisanych zmian\n" + backupPath + "\n(" +
                        problem + ")\n\nUsunąć plik kopii? (Nie: pozostaje na dysku)",
                    MessageIcon::Warning, MessageButtons::YesNoCancel) == MessageAnswer::Yes;
}

std::optional<RecoveryContents> OfferLeftOverBackups(RecoveryStore& store, MessageBoxes& boxes) {
  if (!store.FolderTrusted()) {
    boxes.Show("Uwaga",
               "Katalog kopii niezapisanych zmian\n" + store.Folder() +
                   "\nnie należy do ciebie albo mogą w nim pisać inni użytkownicy. Kopie nie "
                   "będą w nim zapisywane ani z niego odczytywane.",
               MessageIcon::Warning, MessageButtons::Ok);
    return std::nullopt;
  }
  store.RemoveUnfinishedWrites();
  std::vector<LeftOverBackup> backups = store.FindLeftOver();
  // A backup deleted here stays in the list without contents, and the loop below passes over it.
  for (LeftOverBackup& backup : backups) {
    if (!backup.Contents() && ReportUnreadableBackup(boxes, backup.FilePath(), backup.Problem()))
      backup.Delete();
  }
  for (LeftOverBackup& backup : backups) {
    if (!backup.Contents())
      continue;
    switch (AskAboutBackup(boxes, *backup.Contents())) {
      case RecoveryAnswer::Restore: {
        // Copied out before the backup is handed over, since nothing should be read from it
        // afterwards. Adopt takes over the file and its lock, so the backup's destruction no
        // longer releases them.
        RecoveryContents contents = *backup.Contents();
        store.Adopt(std::move(backup));
        return contents;
      }
      case RecoveryAnswer::Discard:
        backup.Delete();
        break;
      case RecoveryAnswer::Keep:
        // Ends the questions altogether: with three readable backups and Cancel at the second, the
        // third is not shown and both stay on disk.
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace klatkarz::recovery
