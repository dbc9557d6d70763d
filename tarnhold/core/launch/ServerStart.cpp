#include "ServerStart.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "AtomicFile.h"
#include "ConsoleCodePage.h"
#include "Cp1252.h"
#include "Environment.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ServerFileNames.h"
#include "ServerLaunch.h"
#include "ServerProfile.h"
#include "WineConsole.h"

namespace tarnhold {
namespace {

constexpr const char* kServerTool = "ucc.exe";

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// The game folder as paths below it are formed: trimmed, with a separator.
std::string GameDir(const ServerSettings& s) {
  const std::string folder = qen::TrimBlanks(s.GameFolder);
  return folder.empty() ? folder : qen::WithTrailingSeparator(folder);
}

}  // namespace

bool IsWindowsProgram(const std::string& path) {
  std::string bytes;
  if (!qen::ReadWholeFile(path, bytes) || bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return false;
  const auto byte = [&bytes](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  const std::uint32_t at = byte(0x3C) | byte(0x3D) << 8 | byte(0x3E) << 16 | byte(0x3F) << 24;
  return at <= bytes.size() - 4 && bytes.compare(at, 4, std::string("PE\0\0", 4)) == 0;
}

std::string CheckServerFileName(Mode mode, FileKind kind, const std::string& fileName, const std::string& current) {
  std::string reason = CheckPlainFileName(fileName);
  if (reason.empty() && !qen::FitsCp1252(fileName)) reason = "it contains a character the game's files cannot hold";
  std::string advice =
      "Enter a plain name without folders, blanks, control characters or any of the characters "
      "& | < > ^ % \" ? \\ / : *.";
  if (reason.empty()) {
    reason = ServerFileNameReason(kind, fileName);
    advice = "Enter a name that none of the game's own files has.";
  }
  if (reason.empty()) return {};
  return Quote(fileName) + " cannot be used as the name of the " + ModeName(mode) +
         (kind == FileKind::Profile ? " ini" : " log") + " file: " + reason + ".\n\n" + advice +
         " The name stays " + Quote(current) + ".";
}

LaunchOutcome LaunchServer(const ServerSettings& settings, const StartChoice& choice, ProcessStarter& starter) {
  LaunchOutcome outcome;
  outcome.loop = choice.loop;
  auto refuse = [&outcome](std::string reason) {
    outcome.refusal = std::move(reason);
    return std::move(outcome);
  };
  const Mode mode = choice.mode;
  const bool arena = mode == Mode::Arena;
  const char* modeName = ModeName(mode);
  const ServerNames names{qen::TrimBlanks(settings.*MapField(mode)),
                          qen::TrimBlanks(settings.*FileNameField(mode, FileKind::Profile)),
                          qen::TrimBlanks(settings.*FileNameField(mode, FileKind::Log))};

  // Everything the start needs is checked before anything is written. The
  // started process works in the System folder, so a folder typed as a
  // relative path is taken from here and now, as an absolute one.
  const std::string gameDir = qen::AbsoluteFolder(GameDir(settings));
  const std::string systemFolder = gameDir.empty() ? std::string() : qen::ResolveNoCase(gameDir, {"System"});
  if (gameDir.empty()) {
    return refuse("No Quendral folder is set. Enter it in the Qen Path box or choose it with \"..\".");
  }
  if (!qen::DirectoryExists(systemFolder)) {
    return refuse("There is no System folder in the Quendral folder " + Quote(gameDir) +
                  ". Enter the game's folder in the Qen Path box or choose it with \"..\".");
  }
  const std::string serverTool = qen::FindEntryNoCase(systemFolder, kServerTool);
  if (serverTool.empty()) {
    return refuse(std::string("The game's server tool \"") + kServerTool + "\" was not found in the System folder " +
                  Quote(systemFolder) + ". Enter the game's folder in the Qen Path box or choose it with \"..\".");
  }
  if (names.map.empty() || !choice.mapSelected) {
    return refuse(std::string("No ") + modeName + " map is selected. Choose a map on the " + modeName + " tab.");
  }
  const struct {
    const std::string& name;
    const char* what;
    std::optional<FileKind> kind;  // the server's own files: never one of the game's
  } checks[] = {{names.map, "map", std::nullopt},
                {names.profile, "ini file", FileKind::Profile},
                {names.log, "log file", FileKind::Log}};
  for (const auto& c : checks) {
    std::string reason = CheckPlainFileName(c.name);
    if (reason.empty() && c.kind) reason = ServerFileNameReason(*c.kind, c.name);
    if (!reason.empty()) {
      return refuse(std::string("The ") + c.what + " name " + Quote(c.name) + " cannot be passed to the server: " +
                    reason + ".");
    }
  }

  std::string hostProgram;
#ifdef _WIN32
  outcome.host = LaunchHost::Windows;
  const std::string comSpec = qen::Env("ComSpec");
  hostProgram = !comSpec.empty() ? comSpec : "cmd.exe";
#else
  outcome.host = LaunchHost::Wine;
  const std::optional<std::string> wine = FindOnPath("wine");
  if (!wine) {
    return refuse("Wine was not found. The Quendral server is a Windows program; on this system it is started "
                  "with Wine, which must be installed and on the PATH.");
  }
  hostProgram = *wine;
#endif
  const LaunchHost host = outcome.host;

  const std::string serverFolder = ServerSideFolder(gameDir, host);
  // Wine reaches a folder named outside ASCII only when it names files in
  // UTF-8: in any other character set neither the server tool nor the loop's
  // batch file can be found there.
  const bool ascii = std::all_of(serverFolder.begin(), serverFolder.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (host == LaunchHost::Wine && !ascii && !WineNamesFilesInUtf8()) {
    const std::string locale = !qen::Env("LC_ALL").empty()     ? "LC_ALL=" + qen::Env("LC_ALL")
                               : !qen::Env("LC_CTYPE").empty() ? "LC_CTYPE=" + qen::Env("LC_CTYPE")
                               : !qen::Env("LANG").empty()     ? "LANG=" + qen::Env("LANG")
                                                               : std::string("no locale");
    return refuse("The Quendral folder " + Quote(gameDir) +
                  " has letters outside ASCII, and Wine cannot reach it here: the locale Tarnhold runs in (" +
                  locale +
                  ") is not installed on this system or does not use UTF-8, so Wine names files in another "
                  "character set. Start Tarnhold in a UTF-8 locale that is installed (for example "
                  "LANG=C.UTF-8), or move the game to a folder named in ASCII letters.");
  }
  std::string batchBytes;
  if (choice.loop) {
    if (serverFolder.find_first_of("%\"") != std::string::npos) {
      return refuse("The Quendral folder " + Quote(gameDir) +
                    " holds % or \", which the restart loop's batch file cannot hold. Move the game, or start "
                    "the server without \"Loop Server?\".");
    }
    if (host == LaunchHost::Windows && IsUncPath(gameDir)) {
      return refuse("The Quendral folder " + Quote(gameDir) +
                    " is a network path. The restart loop cannot run there: the command interpreter cannot work "
                    "in a network folder, so the loop would find neither the server's log nor its copies. Map "
                    "the share to a drive letter and enter the game's folder on that drive, or start the server "
                    "without \"Loop Server?\".");
    }
    // The command interpreter reads a batch file in the console's code page
    // (437, 850, ...; under Wine the one Wine takes from the locale): the file
    // is written in it, so that the interpreter reads the letters as they are.
    const unsigned codePage = ConsoleCodePage();
    const std::string text = LoopBatchFileText(mode, serverFolder, ServerCommandLine(mode, serverFolder, names));
    if (!EncodeInCodePage(text, codePage, &batchBytes)) {
      // Say which of the texts the batch file holds has such letters.
      const std::string m = modeName;
      const struct {
        const std::string& text;
        std::string what;
        const char* instead;
      } parts[] = {
          {gameDir, "The Quendral folder " + Quote(gameDir), "Move the game to a folder whose name uses"},
          {names.map, "The " + m + " map name " + Quote(names.map), "Choose a map whose name uses"},
          {names.profile, "The " + m + " ini file name " + Quote(names.profile), "Name the ini file with"},
          {names.log, "The " + m + " log file name " + Quote(names.log), "Name the log file with"},
      };
      const char* whose = host == LaunchHost::Windows ? "the system's OEM code page" : "Wine's code page for this locale";
      std::string unused;
      for (const auto& part : parts) {
        if (EncodeInCodePage(part.text, codePage, &unused)) continue;
        return refuse(part.what +
                      " holds letters that the command interpreter cannot read in the restart loop's batch file: "
                      "it reads the file in code page " + std::to_string(codePage) + " (" +
                      whose + "), which has no such letters. " + part.instead +
                      " letters of that code page, or start the server without \"Loop Server?\".");
      }
      return refuse("The restart loop's batch file cannot be written in code page " + std::to_string(codePage) + ".");
    }
  } else if (host == LaunchHost::Wine && gameDir.find('"') != std::string::npos) {
    return refuse("The Quendral folder " + Quote(gameDir) +
                  " holds a double quote (\"), and Wine cannot start a program in a folder so named. Rename the "
                  "folder or move the game.");
  }

  qen::FileError error;
  const ProfileResult written = WriteServerProfile(
      systemFolder, names.profile, arena ? ArenaProfileWrites(settings) : CitadelProfileWrites(settings), &error);
  if (written == ProfileResult::NoMainProfile) {
    return refuse("The server profile " + Quote(names.profile) +
                  " does not exist yet and cannot be made: the game's main profile " + Quote(error.path) +
                  " was not found.");
  }
  if (written != ProfileResult::Written) {
    return refuse("The server profile could not be written: " + error.Describe());
  }

  ProcessRequest request;
  if (choice.loop) {
    const std::string batchPath = SystemFile(systemFolder, LoopBatchFileName(mode));
    if (!qen::WriteFileAtomic(batchPath, batchBytes, &error)) {
      return refuse("The restart loop's batch file could not be written: " + error.Describe());
    }
    request = BatchStartRequest(host, hostProgram, systemFolder, serverFolder, mode);
    outcome.started = batchPath;
  } else {
    request = DirectStartRequest(host, hostProgram, systemFolder, serverFolder, serverTool, mode, names);
    outcome.started = qen::WithTrailingSeparator(systemFolder) + serverTool;
  }
  if (host == LaunchHost::Wine && WineCanOpenWindows()) {
    // Wine's console, asked to run a program it cannot start, says so in its
    // window and stays open: the server tool is run by the command
    // interpreter in it, which ends, and so ends the console, when it cannot.
    request = choice.loop ? InWineConsole(std::move(request))
                          : InWineConsole(InWineInterpreter(std::move(request), serverTool));
    outcome.console = !choice.loop;
  }
  outcome.serverTool = qen::WithTrailingSeparator(systemFolder) + serverTool;
  outcome.sightings = starter.WatchProgram(outcome.serverTool);
  if (outcome.sightings) {
    for (long id : outcome.sightings->Running()) outcome.runningBefore.insert(id);
  }
  std::string reason;
  outcome.process = starter.StartWatched(request, &reason);
  if (!outcome.process) return refuse("The server could not be started: " + request.program + ": " + reason);
  return outcome;
}

std::string FailedStartReason(const LaunchOutcome& outcome, const ProcessEnd& end, bool toolRan) {
  if (end.exitCode == 0 && end.signal == 0) return {};
  const bool wine = outcome.host == LaunchHost::Wine;
  // A program Wine could not load may still have been seen for a moment:
  // its codes keep their meaning.
  if (wine && toolRan && !outcome.loop && end.signal == 0 && end.exitCode != 0x35 && end.exitCode != 0x31) {
    return "The server tool " + Quote(outcome.serverTool) + " ran under Wine and ended at once with exit code " +
           std::to_string(end.exitCode) + ".";
  }
  const std::string what = outcome.loop ? "the restart loop " + Quote(outcome.started)
                                        : "the server tool " + Quote(outcome.started);
  std::string text = wine ? "Wine, asked to run " + what + ", " : Capitalised(what) + " ";
  if (end.signal != 0) return text + "was ended at once by signal " + std::to_string(end.signal) + ".";
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", end.exitCode);
  const bool status = !wine && end.exitCode >= 0xC0000000UL;
  text += "ended at once with exit code " + (status ? std::string(hex) : std::to_string(end.exitCode));
  // An exit status on Linux keeps the lowest byte of the Windows code: the
  // status c0000135 (a program or a part of it not found) becomes 53, the
  // command interpreter's 9009 (no such batch file or command) 49.
  if (wine && end.exitCode == 0x35) {
    text += ": Wine could not find or load the program (status c0000135)";
  } else if (wine && outcome.console && end.exitCode == 0x31) {
    text += ": the command interpreter in Wine's console could not run it (its code 9009); it is not a program "
            "Wine can run, or it is damaged";
  } else if ((wine && end.exitCode == 0x31) || (!wine && end.exitCode == 9009)) {
    text += ": the command interpreter found no such batch file or command";
    if (wine) text += " (its code 9009)";
  } else if (status) {
    text += ": Windows could not start the program";
  }
  return text + ".";
}

}  // namespace tarnhold
