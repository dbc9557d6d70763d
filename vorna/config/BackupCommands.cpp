// The copy of the game's configuration kept before VORNA first writes it in
// a session (UserIniBackup), as the writer asks for it.
#include "config/GameFiles.h"
#include "config/MainForm.h"

namespace vorna {

UserIniBackup::Pending MainForm::KeepBackupOf(const std::string& path) {
  qen::FileError error;
  UserIniBackup::Pending pending = backups_.BeforeWrite(s_.gAppPath, path, &error);
  // The box of a failed write, with the copy's reason.
  if (!pending)
    Message("Error writing to user.ini\n" + path + ": VORNA keeps a copy of the file as it was in " + s_.gAppPath +
                kBackupFolder + " before it first writes it, and the copy could not be made:\n" +
                error.Describe() + "\nNothing was written.",
            "", qen::MsgIcon::Critical);
  return pending;
}

}  // namespace vorna
