// The copy of the game's configuration kept before VORNA first writes it in
// a session (UserIniBackup), as the writer asks for it.
#include "config/GameFiles.h"
#include "config/MainForm.h"

namespace vorna {

bool MainForm::KeepBackupOf(const std::string& path) {
  qen::FileError error;
  if (backups_.BeforeWrite(s_.gAppPath, path, &error)) return true;
  Message("Before it writes " + path + ", VORNA keeps a copy of the file as it was in " + s_.gAppPath +
              kBackupFolder + ", but the copy could not be made:\n" + error.Describe() +
              "\n\nNothing was written.",
          kProgramTitle, qen::MsgIcon::Critical);
  return false;
}

}  // namespace vorna
