#pragma once
// Starting a server: every check before anything is written, then the server
// profile (and the restart loop's batch file), then the process.
#include <string>

#include "ProcessStarter.h"
#include "ServerSettings.h"

namespace tarnhold {

// What a start takes besides the settings: whether the mode's map list has an
// entry selected, and whether the mode's "Loop Server?" box is checked.
struct StartChoice {
  Mode mode = Mode::Arena;
  bool mapSelected = false;
  bool loop = false;
};

// Writes the profile (and the loop batch file) and starts the server with
// starter. Empty when the server was started; otherwise the reason, for the
// user. A reason found by the checks comes before anything is written (also
// when the System folder holds no ucc.exe). The GameFolder is made absolute
// first (a relative one against the current folder), so the server, which
// works in the System folder, is given absolute paths.
std::string LaunchServer(const ServerSettings& settings, const StartChoice& choice, ProcessStarter& starter);

// Empty when fileName (a name typed for the mode's profile or log, with its
// extension) can be given to the server; otherwise the message that refuses
// it and says that the name stays current.
std::string CheckServerFileName(Mode mode, FileKind kind, const std::string& fileName, const std::string& current);

}  // namespace tarnhold
