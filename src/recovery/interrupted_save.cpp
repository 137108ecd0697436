/*
 * Deals with what a broken-off save left beside a file. Unfinished new texts are removed, then the
 * user is asked about each copy of the earlier content: Yes writes it back, No leaves the file,
 * and both delete the copy.
 */
#include "recovery/interrupted_save.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "files/safe_write.h"
#include "files/system_reason.h"

namespace klatkarz::recovery {

bool OfferInterruptedSave(const std::string& path, MessageBoxes& boxes) {
  // A killed save's new text is of no use to anyone, and may be as large as the file.
  files::RemoveUnfinishedSaves(path);
  for (const std::string& copy : files::InterruptedSaveCopies(path)) {
    const MessageAnswer answer = boxes.Show(
        "Przerwany zapis",
        "Zapis pliku \"" + path + "\" został przerwany: plik może zawierać część nowej treści, " +
            "a po niej starą. Poprzednia treść jest w pliku \"" + copy + "\".\n" +
            "Tak: przywraca poprzednią treść. Nie: zostawia plik, jak jest. " +
            "W obu przypadkach kopia zostanie usunięta.",
        MessageIcon::Question, MessageButtons::YesNoCancel);
    // The copy stays on disk and the result can still be true.
    if (answer == MessageAnswer::Cancel)
      continue;
    if (answer == MessageAnswer::Yes) {
      std::ifstream in(copy, std::ios::binary);
      std::ostringstream old;
      old << in.rdbuf();
      // A copy that cannot be opened counts as EIO, so the file is not overwritten with nothing.
      const files::WriteOutcome outcome =
          in ? files::WriteFileSafely(path, old.str()) : files::WriteOutcome{EIO, {}};
      if (!outcome.ok()) {
        boxes.Show("Błąd",
                   "Nie można przywrócić poprzedniej treści pliku \"" + path + "\".\n" +
                       files::SystemReason(outcome.error),
                   MessageIcon::Error, MessageButtons::Ok);
        // Leaves before the unlink, so the earlier content survives a failed restore.
        return false;
      }
    }
    ::unlink(copy.c_str());
  }
  return true;
}

}  // namespace klatkarz::recovery
