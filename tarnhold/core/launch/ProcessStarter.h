#pragma once
// Starting the server: the program and its arguments as a list (never through
// a shell), in a working folder, detached so that it outlives Tarnhold.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnhold {

struct ProcessRequest {
  std::string program;                 // full path of the program
  std::vector<std::string> arguments;  // each passed as one argument
  std::string workingFolder;          // absolute: the game's System folder
  // Windows only: when not empty, the command line after the program's name,
  // exactly as the command interpreter must see it (its own quoting rules).
  std::string nativeArguments;
  bool operator==(const ProcessRequest&) const = default;
};

// How a process ended.
struct ProcessEnd {
  // Its exit status: on Windows the whole 32-bit code (an NTSTATUS such as
  // 0xC0000135 when the system could not start it), elsewhere 0 to 255.
  unsigned long exitCode = 0;
  int signal = 0;  // POSIX: the signal that ended it; 0 when it exited
  bool operator==(const ProcessEnd&) const = default;
};

// A started process, looked at for a moment after its start. Destroying the
// object leaves the process running.
class StartedProcess {
 public:
  virtual ~StartedProcess() = default;
  // Empty while the process runs; how it ended once it has.
  virtual std::optional<ProcessEnd> Ended() = 0;
  // Ends the process and what it started itself (a restart loop's server).
  // Does nothing where the starter cannot reach its processes.
  virtual void End() {}
};

// The processes that run one program file, whoever started them: the game's
// server tool, seen while a start is watched.
class ProgramSightings {
 public:
  virtual ~ProgramSightings() = default;
  // The ids of the processes running the program now.
  virtual std::vector<long> Running() = 0;
  // Ends the process with that id (one Running gave).
  virtual void End(long id) = 0;
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the process minimised and does not wait for it. False with the
  // system's reason when it cannot be started.
  virtual bool StartDetached(const ProcessRequest& request, std::string* reason) = 0;
  // The same start, giving a look at the started process; null with the
  // reason when it cannot be started. A starter that cannot see its
  // processes gives one that always runs.
  virtual std::unique_ptr<StartedProcess> StartWatched(const ProcessRequest& request, std::string* reason);
  // A look at the processes running programFile (a path as this system names
  // it); null where the starter cannot see processes.
  virtual std::unique_ptr<ProgramSightings> WatchProgram(const std::string& programFile);
};

}  // namespace tarnhold
