#pragma once
// Faults put on one file for the program-level tests: its folder read-only,
// the file read-only, its folder missing, a folder in its place, a full disk
// (the atomic writer's seam, at the first byte or midway). Each fault can be
// undone, so a test can show that the program goes on afterwards.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qen::robustness {

enum class WriteFault { ReadOnlyFolder, ReadOnlyFile, MissingFolder, FolderInPlace, FullDiskAtStart, FullDiskMidway };

const char* NameOf(WriteFault fault);
// Shown by name in test names and messages.
inline void PrintTo(WriteFault fault, std::ostream* os) { *os << NameOf(fault); }

// True for the faults that only bite an unprivileged user (the test runs the
// command as nobody when it runs as root).
bool NeedsUnprivileged(WriteFault fault);

// The system's reason a write fails with under the fault.
std::string ReasonOf(WriteFault fault);

class FaultOnFile {
 public:
  // file: full path of the file the command writes (it may be missing),
  // somewhere below root, the test's own folder.
  FaultOnFile(const std::string& root, std::string file, WriteFault fault);
  ~FaultOnFile();
  FaultOnFile(const FaultOnFile&) = delete;
  FaultOnFile& operator=(const FaultOnFile&) = delete;

  void Apply();  // in the process that runs the command
  void Undo();   // likewise; the file and folder as before Apply

  // In the unprivileged child: empty when the fault really bites this user,
  // else why not (so a test never passes by accident).
  std::string ProveItBites() const;

 private:
  std::string file_, folder_, saved_;  // saved_: the file's bytes, when it existed
  std::string stash_;                  // where a missing folder waits
  bool existed_ = false;
  WriteFault fault_;
  bool applied_ = false;
};

}  // namespace qen::robustness

namespace qen {
class ScriptedPrompter;
}

namespace qen::robustness {

// What a command did under a fault, and after the fault was undone.
struct FaultOutcome {
  std::string problem;                // set when the case could not be run as meant
  std::vector<std::string> messages;  // message boxes of the failing command
  std::string stateBefore, stateAfter;
  std::string filesChanged;           // empty when every file stayed as it was
  std::vector<std::string> retryMessages;
  bool doneAfterUndo = false;         // the same command succeeded afterwards
};

// Applies the fault, runs the command (as nobody when the fault needs it and
// we are root), checks the files, undoes the fault and runs the command again.
FaultOutcome RunCommandUnderFault(const std::string& root, qen::ScriptedPrompter& prompter, FaultOnFile& fault,
                                  bool unprivileged, const std::function<void()>& command,
                                  const std::function<std::string()>& state, const std::function<bool()>& done);

}  // namespace qen::robustness
