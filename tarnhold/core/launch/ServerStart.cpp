#include "ServerStart.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "AtomicFile.h"
#include "Cp1252.h"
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

// The game folder as paths below it are formed: trimmed, with a separator.
std::string GameDir(const ServerSettings& s) {
  const std::string folder = qen::TrimBlanks(s.GameFolder);
  return folder.empty() ? folder : qen::WithTrailingSeparator(folder);
}

}  // namespace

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

std::string LaunchServer(const ServerSettings& settings, const StartChoice& choice, ProcessStarter& starter) {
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
  if (gameDir.empty()) return "No Quendral folder is set. Enter it in the Qen Path box or choose it with \"..\".";
  if (!qen::DirectoryExists(systemFolder)) {
    return "There is no System folder in the Quendral folder " + Quote(gameDir) +
           ". Enter the game's folder in the Qen Path box or choose it with \"..\".";
  }
  if (qen::FindEntryNoCase(systemFolder, kServerTool).empty()) {
    return std::string("The game's server tool \"") + kServerTool + "\" was not found in the System folder " +
           Quote(systemFolder) + ". Enter the game's folder in the Qen Path box or choose it with \"..\".";
  }
  if (names.map.empty() || !choice.mapSelected) {
    return std::string("No ") + modeName + " map is selected. Choose a map on the " + modeName + " tab.";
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
      return std::string("The ") + c.what + " name " + Quote(c.name) + " cannot be passed to the server: " + reason +
             ".";
    }
  }

  LaunchHost host;
  std::string hostProgram;
#ifdef _WIN32
  host = LaunchHost::Windows;
  const char* comSpec = std::getenv("ComSpec");
  hostProgram = comSpec != nullptr && *comSpec != '\0' ? comSpec : "cmd.exe";
#else
  host = LaunchHost::Wine;
  const std::optional<std::string> wine = FindOnPath("wine");
  if (!wine) {
    return "Wine was not found. The Quendral server is a Windows program; on this system it is started "
           "with Wine, which must be installed and on the PATH.";
  }
  hostProgram = *wine;
#endif

  const std::string serverFolder = ServerSideFolder(gameDir, host);
  std::string batchBytes;
  if (choice.loop) {
    if (serverFolder.find_first_of("%\"") != std::string::npos) {
      return "The Quendral folder " + Quote(gameDir) +
             " holds % or \", which the restart loop's batch file cannot hold. Move the game, or start "
             "the server without \"Loop Server?\".";
    }
    const std::string text = LoopBatchFileText(mode, serverFolder, ServerCommandLine(mode, serverFolder, names));
    // The command interpreter reads a batch file in the console's code page
    // (437, 850, ...; under Wine too), not in the Windows-1252 it is written
    // in: a letter outside ASCII would reach it as another letter.
    const bool ascii = std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
    if (!ascii || !qen::Utf8ToCp1252(text, batchBytes)) {
      return "The Quendral folder " + Quote(gameDir) + " or the map, ini or log name holds letters outside "
             "ASCII, which the command interpreter would read as other letters in the restart loop's batch "
             "file. Move the game or choose plain names, or start the server without \"Loop Server?\".";
    }
  }

  qen::FileError error;
  const ProfileResult written = WriteServerProfile(
      systemFolder, names.profile, arena ? ArenaProfileWrites(settings) : CitadelProfileWrites(settings), &error);
  if (written == ProfileResult::NoMainProfile) {
    return "The server profile " + Quote(names.profile) +
           " does not exist yet and cannot be made: the game's main profile " + Quote(error.path) +
           " was not found.";
  }
  if (written != ProfileResult::Written) return "The server profile could not be written: " + error.Describe();

  ProcessRequest request;
  if (choice.loop) {
    const std::string batchPath = SystemFile(systemFolder, LoopBatchFileName(mode));
    if (!qen::WriteFileAtomic(batchPath, batchBytes, &error)) {
      return "The restart loop's batch file could not be written: " + error.Describe();
    }
    request = BatchStartRequest(host, hostProgram, systemFolder, serverFolder, mode);
  } else {
    request = DirectStartRequest(host, hostProgram, systemFolder, serverFolder, mode, names);
  }
  if (host == LaunchHost::Wine && WineCanOpenWindows()) request = InWineConsole(std::move(request));
  std::string reason;
  if (!starter.StartDetached(request, &reason)) return "The server could not be started: " + request.program + ": " + reason;
  return {};
}

}  // namespace tarnhold
