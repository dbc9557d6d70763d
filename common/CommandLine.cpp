/*
 * Sorts a program's arguments into its own switches and the rest, and builds the text that answers
 * the help and version switches. ArgumentList turns argv into strings, ReadCommandLine reads those
 * into a CommandLine, and acting on the result is left to the caller: nothing here prints or ends
 * the program. The text functions only join strings from a ProgramDescription and a
 * DataFolderChoice that was made beforehand, and HelpText closes with what DescribeDataFolder
 * returns.
 */
#include "CommandLine.h"

#include "QenIdentity.h"

namespace qen {

// Reads to the end even after a help switch or an error, so several fields can be set at once. Of
// two valid quit-after values the last wins, while an error stays set even when a valid value
// follows it.
CommandLine ReadCommandLine(const std::vector<std::string>& args, bool withQuitAfter) {
  CommandLine line;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help" || a == "-?") {
      line.help = true;
    } else if (a == "-v" || a == "--version") {
      // rfind with position 0 can match only at the start, so this is a prefix test. When
      // withQuitAfter is false the switch lands in others like an unknown argument.
      line.version = true;
    } else if (withQuitAfter && (a == "--quit-after" || a.rfind("--quit-after=", 0) == 0)) {
      std::string value;
      if (a == "--quit-after") {
        // The next argument is consumed as the value whatever it is, even "--help". With none
        // left, value stays empty and is refused below, as is a bare "--quit-after=".
        if (i + 1 < args.size()) value = args[++i];
      } else {
        value = a.substr(std::string("--quit-after=").size());
      }
      if (value != "show" && value != "paint") {
        line.error = "--quit-after takes \"show\" or \"paint\", not \"" + value + "\"";
      } else {
        line.quitAfter = value;
      }
    } else {
      line.others.push_back(a);
    }
  }
  return line;
}

std::vector<std::string> ArgumentList(int argc, char** argv) {
  std::vector<std::string> args;
  // A std::string must not be built from a null pointer, so a null entry becomes an empty argument
  // and the positions stay the same.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return args;
}

#ifdef _WIN32
constexpr const char* kNoPerUserFolder = "(no per-user folder: APPDATA is not set)";
#else
constexpr const char* kNoPerUserFolder = "(no per-user folder: HOME is not set)";
#endif

namespace {

// An install on Linux: the settings, the data and the state each in the
// user's folder for them.
std::string DescribeSeparateFolders(const DataFolderChoice& choice, const ProgramDescription& program) {
  std::string text = "Files:\n  " + program.title + " keeps " + program.settingsFiles + " in\n  " +
                     choice.settingsFolder + "\n  (your configuration folder, since this is an installed copy)";
  if (!program.dataFiles.empty())
    text += ",\n  " + program.dataFiles + " in\n  " + choice.folder + "\n  (your per-user data folder)";
  if (!program.stateFiles.empty())
    text += ",\n  " + program.stateFiles + " in\n  " + choice.stateFolder + "\n  (your state folder)";
  // Each optional part above begins with a comma and ends without a line break, so this full stop
  // closes the sentence whichever parts were added.
  text += ".\n";
  text += "  Files an earlier version kept in\n  " + choice.folder + "\n  instead are moved from there once.\n";
  if (program.seeds && !choice.seedFrom.empty())
    text += "  The first start copies the shipped files from\n  " + choice.seedFrom +
            "\n  and never replaces a file you already have there.\n";
  return text;
}

}  // namespace

std::string VersionLine(const ProgramDescription& program) {
  return program.command + " " + kPackageVersion;
}

std::string DescribeDataFolder(const DataFolderChoice& choice, const ProgramDescription& program) {
  // When settingsFolder equals folder, as after MoveFromOlderPlaces fell back to the old place,
  // the single-folder text below is used instead.
  if (choice.installed && !choice.folder.empty() && !program.settingsFiles.empty() &&
      !choice.settingsFolder.empty() && choice.settingsFolder != choice.folder)
    return DescribeSeparateFolders(choice, program);
  std::string text = "Files:\n  " + program.title + " keeps " + program.ownFiles + " in\n  " +
                     (choice.folder.empty() ? std::string(kNoPerUserFolder) : choice.folder) +
                     "\n";
  if (choice.kind == DataFolderKind::ProgramFolder) {
    text += "  (its own program folder).\n";
  } else {
    text += std::string("  (your per-user data folder, since ") +
            (choice.installed ? "this is an installed copy" : "the program's folder cannot be written") +
            ").\n";
    if (program.seeds && !choice.seedFrom.empty())
      text += "  The first start copies the shipped files from\n  " + choice.seedFrom +
              "\n  and never replaces a file you already have there.\n";
  }
  return text;
}

std::string HelpText(const ProgramDescription& program, const DataFolderChoice& choice) {
  std::string text = "Usage: " + program.command + " [options]\n\n" + program.summary + "\n\nOptions:\n" +
                     "  -h, --help           Show this help and end.\n"
                     "  -v, --version        Show the version and end.\n";
  if (program.withQuitAfter) {
    text +=
        "  --quit-after=show    For the start-up benchmark: end right after the window\n"
        "                       is shown.\n"
        "  --quit-after=paint   For the start-up benchmark: end once the window has been\n"
        "                       painted for the first time.\n";
  }
  text += "  The toolkit's own options (-platform, -style, ...) are accepted too.\n\n";
  text += DescribeDataFolder(choice, program);
  return text;
}

}  // namespace qen
