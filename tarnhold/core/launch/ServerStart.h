#pragma once
// Starting a server: every check before anything is written, then the server
// profile (and the restart loop's batch file), then the process.
#include <memory>
#include <set>
#include <string>

#include "ProcessStarter.h"
#include "ServerLaunch.h"
#include "ServerSettings.h"

namespace tarnhold {

// What a start takes besides the settings: whether the mode's map list has an
// entry selected, and whether the mode's "Loop Server?" box is checked.
struct StartChoice {
  Mode mode = Mode::Arena;
  bool mapSelected = false;
  bool loop = false;
};

// What a start gave.
struct LaunchOutcome {
  std::string refusal;                      // empty when the server was started; else the reason, for the user
  std::unique_ptr<StartedProcess> process;  // the started process, when it was
  LaunchHost host = LaunchHost::Wine;
  bool loop = false;
  std::string started;  // the server tool or the loop batch file, as this system names it
  std::string serverTool;  // the server tool's file, as this system names it
  bool console = false;    // started in Wine's console window, through its command interpreter
  // The processes running the server tool (null where the starter cannot
  // see them), and those that ran just before the start.
  std::unique_ptr<ProgramSightings> sightings;
  std::set<long> runningBefore;
};

// Writes the profile (and the loop batch file) and starts the server with
// starter. A reason found by the checks comes before anything is written
// (also when the System folder holds no ucc.exe). The GameFolder is made
// absolute first (a relative one against the current folder), so the server,
// which works in the System folder, is given absolute paths.
LaunchOutcome LaunchServer(const ServerSettings& settings, const StartChoice& choice, ProcessStarter& starter);

// Empty when a process that a start began and that ended within moments ended
// well (exit code 0); otherwise what failed, for the user, naming what was
// started and the exit code, with its meaning where Wine or the system gives
// one.
// toolRan: the server tool was seen running, so an exit code other than
// those of a program Wine could not load is the server's own.
std::string FailedStartReason(const LaunchOutcome& outcome, const ProcessEnd& end, bool toolRan = false);

// Whether the file is a Windows program: it begins with "MZ" and names, at
// offset 0x3C, where its "PE\0\0" signature stands.
bool IsWindowsProgram(const std::string& path);

// Empty when fileName (a name typed for the mode's profile or log, with its
// extension) can be given to the server; otherwise the message that refuses
// it and says that the name stays current.
std::string CheckServerFileName(Mode mode, FileKind kind, const std::string& fileName, const std::string& current);

}  // namespace tarnhold
