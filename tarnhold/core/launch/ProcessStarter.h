#pragma once
// Starting the server: the program and its arguments as a list (never through
// a shell), in a working folder, detached so that it outlives Tarnhold.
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

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the process minimised and does not wait for it. False with the
  // system's reason when it cannot be started.
  virtual bool StartDetached(const ProcessRequest& request, std::string* reason) = 0;
};

}  // namespace tarnhold
