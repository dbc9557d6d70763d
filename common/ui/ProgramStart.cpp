/*
 * Takes a program from its command line to a data folder it can use, on both sides of the making
 * of QApplication. ReadArguments comes first, since it fills the command line and the folder
 * choice that the later steps read; SeedFiles may follow early, and PrepareFiles needs the
 * application object. Failures met while moving or seeding files are stored until PrepareFiles can
 * show them in a message box.
 */
#include "ProgramStart.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "GamePaths.h"
#include "QtPrompter.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qen {

namespace {

// A Windows program with windows has no console of its own: what it prints
// goes to the console it was started from, if any.
void UseTheCallersConsole() {
#ifdef _WIN32
  // Attaching fails when the parent has no console; the streams are then left as they were.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
  }
#endif
}

}  // namespace

std::optional<int> ProgramStart::ReadArguments(int argc, char** argv) {
  line = ReadCommandLine(ArgumentList(argc, argv), program.withQuitAfter);
  if (!line.error.empty() || line.help || line.version) UseTheCallersConsole();
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.command.c_str(), line.error.c_str(),
                 program.command.c_str());
    return 2;
  }
  // The folder is chosen before help is answered because the help text is built from it too.
  DataFolderInputs in;
  in.program = program.command;
  in.programFolder = ProgramFolder();
  in.installedFilesFromProgram = installedFilesFromProgram;
  in.user = UserFolders::FromProcess();
  files = ChooseDataFolder(in);
  if (line.help) {
    std::fputs(HelpText(program, files).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("%s\n", VersionLine(program).c_str());
    return 0;
  }
  return std::nullopt;
}

bool ProgramStart::SeedFiles() {
  if (files.kind == DataFolderKind::ProgramFolder) return true;
  if (files.folder.empty()) return false;
  // Arguments that are not the program's may be the toolkit's or wrong: the
  // per-user folder waits until the toolkit took its own and none is left.
  if (!line.others.empty() && !argumentsChecked_) return false;
  // Marked before the work, so a failed try is not repeated when PrepareFiles calls this again.
  if (!seeded_) {
    seeded_ = true;
    moveErrors_ = MoveFromOlderPlaces(files, settingsNames, stateNames);
    FileError error;
    if (!seedNames.empty() && !SeedDataFolder(files.seedFrom, files.folder, seedNames, nullptr, &error)) {
      seedFailed_ = true;
      seedError_ = error.Describe();
    }
  }
  return true;
}

std::optional<int> ProgramStart::PrepareFiles() {
  // The toolkit has taken its own switches out of this list by now, so an argument still left over
  // belongs to nobody. The second reading goes into its own variable and leaves line as
  // ReadArguments filled it.
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
  const CommandLine rest = ReadCommandLine(args, program.withQuitAfter);
  if (!rest.others.empty()) {
    std::fprintf(stderr, "%s: unknown argument '%s'\nTry '%s --help'.\n", program.command.c_str(),
                 rest.others.front().c_str(), program.command.c_str());
    return 2;
  }
  // From here on SeedFiles no longer holds back for line.others, which may still list the
  // toolkit's arguments.
  argumentsChecked_ = true;
  if (files.kind == DataFolderKind::ProgramFolder) return std::nullopt;

  QtPrompter prompter(nullptr, FolderDialogVariant::Vorna);
  if (files.folder.empty()) {
    prompter.Message(program.title +
                         " keeps its files in your per-user data folder, but neither HOME nor XDG_DATA_HOME "
                         "names one. Set HOME and start " + program.title + " again.",
                     program.title, MsgIcon::Critical, MsgButtons::Ok);
    return 1;
  }
  // The result can be ignored: the program folder and the empty folder were dealt with above and
  // the arguments are checked, so this returns true. It does nothing more if an early call already
  // did the work.
  SeedFiles();
  if (seedFailed_) {
    prompter.Message("Your own folder for " + program.title + "'s files could not be prepared.\n" +
                         seedError_ + "\n\n" + program.title + " starts without the shipped files.",
                     program.title, MsgIcon::Exclamation, MsgButtons::Ok);
  }
  if (!moveErrors_.empty()) {
    std::string text = program.title +
                       " keeps its settings and backups in new places now, and could not move these from where an "
                       "earlier version left them:\n";
    for (const FileError& e : moveErrors_) text += e.Describe() + "\n";
    text += "\nWhat could not be moved stays where it is, and " + program.title + " goes on using it there.";
    prompter.Message(text, program.title, MsgIcon::Exclamation, MsgButtons::Ok);
    moveErrors_.clear();  // said once
  }
  return std::nullopt;
}

}  // namespace qen
