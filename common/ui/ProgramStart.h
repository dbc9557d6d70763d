#pragma once
// The steps every program's main() takes around QApplication: its own
// switches first (--help and --version answer without a window), then the
// toolkit, then the folder for its own files, seeded when it is a per-user
// folder.
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DataFolder.h"

namespace qen {

struct ProgramStart {
  ProgramDescription program;
  // Path from the program's folder to its installed shipped files.
  std::string installedFilesFromProgram;
  // Names in the shipped files copied into a new per-user folder.
  std::vector<std::string> seedNames;
  // An installed copy's settings files and state folders (backups) that
  // older versions kept in the data folder: moved once to their own places.
  std::vector<std::string> settingsNames;
  std::vector<std::string> stateNames;

  CommandLine line;
  DataFolderChoice files;

  // Before QApplication. An exit code when the program is to end now (help,
  // version, a switch it cannot use), after printing what it has to say.
  std::optional<int> ReadArguments(int argc, char** argv);
  // Before QApplication, for a program that reads its files while the
  // toolkit starts: moves an installed copy's files from where older
  // versions kept them, and seeds the per-user folder. True when files.folder can be
  // read now: a program folder, or a per-user folder once seeding was tried
  // (a failure is said by PrepareFiles, once there are windows, and the
  // program goes on without the shipped files, as it always did); false
  // without a folder, and while the command line holds arguments that are
  // not the program's (the toolkit's, or wrong ones: nothing is written
  // before PrepareFiles has refused those the toolkit did not take).
  bool SeedFiles();
  // After QApplication: refuses arguments that neither the program nor the
  // toolkit took, and prepares the per-user folder (seeding it, unless
  // SeedFiles did). An exit code when the program cannot go on; problems it
  // can go on with are shown in a message box. On success files.folder is
  // where the program's files live.
  std::optional<int> PrepareFiles();

 private:
  bool argumentsChecked_ = false;  // PrepareFiles found no argument left over
  bool seeded_ = false;
  bool seedFailed_ = false;
  std::string seedError_;  // why seeding failed
  std::vector<FileError> moveErrors_;  // files left where an older version kept them
};

}  // namespace qen
