#pragma once
// The programs' own command-line switches, read before the toolkit starts, so
// that --help and --version answer without opening a window. Every other
// argument is left to the toolkit (its -platform, -style ...); whatever the
// toolkit does not take either is refused afterwards.
#include <string>
#include <vector>

#include "DataFolder.h"

namespace qen {

struct CommandLine {
  bool help = false;
  bool version = false;
  // The start-up benchmark's way to end the program: "show" (right after the
  // window is shown) or "paint" (once it has been painted); empty: run.
  std::string quitAfter;
  std::vector<std::string> others;  // arguments that are not ours, in order
  std::string error;                // not empty: why the line cannot be used
};

// argv[0] is skipped. withQuitAfter: the program takes --quit-after.
CommandLine ReadCommandLine(const std::vector<std::string>& args, bool withQuitAfter);
std::vector<std::string> ArgumentList(int argc, char** argv);

// What --help and --version tell of a program, and where it keeps its files.
struct ProgramDescription {
  std::string command;      // "vorna"
  std::string title;        // "VORNA"
  std::string summary;      // one or two lines of what it does
  std::string ownFiles;     // "VORNA.ini, Artifact.dat, Images/ and backups/"
  bool withQuitAfter = false;
  bool seeds = false;       // the per-user folder is seeded from shipped files
  // An install's files by where they go: the settings file(s), the rest of
  // the data folder (empty: nothing else), and the state kept (backups).
  std::string settingsFiles;  // "VORNA.ini"
  std::string dataFiles;      // "Artifact.dat and Images/"
  std::string stateFiles;     // "backups/ (...)"
};

// What --version prints: the command and the package's version, as in
// "vorna 1.0.0".
std::string VersionLine(const ProgramDescription& program);

// The lines of --help that say where the program keeps its files.
std::string DescribeDataFolder(const DataFolderChoice& choice, const ProgramDescription& program);

// The whole text of --help.
std::string HelpText(const ProgramDescription& program, const DataFolderChoice& choice);

}  // namespace qen
