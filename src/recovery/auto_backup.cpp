#include "recovery/auto_backup.h"

namespace klatkarz::recovery {

int AutoBackup::Tick(const std::function<DocumentSnapshot()>& snapshot) {
  if (!schedule_.BackupDue())
    return 0;
  const DocumentSnapshot document = snapshot();
  const int error =
      store_.Write(document.path, document.encoding, document.lineBreak, document.text);
  schedule_.BackupTried(error == 0);
  if (error != 0 && !failing_)
    newFailure_ = error;
  failing_ = error != 0;
  return error;
}

int AutoBackup::WriteNow(const std::function<DocumentSnapshot()>& snapshot) {
  if (!schedule_.ChangesWaiting())
    return 0;
  const DocumentSnapshot document = snapshot();
  const int error =
      store_.Write(document.path, document.encoding, document.lineBreak, document.text);
  schedule_.BackupTried(error == 0);
  return error;
}

void AutoBackup::DocumentClean() {
  schedule_.DocumentClean();
  store_.Remove();
}

}  // namespace klatkarz::recovery
