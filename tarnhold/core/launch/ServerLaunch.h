#pragma once
// The ucc command line, the restart loop batch file and how the server is
// started on this platform.
#include <optional>
#include <string>
#include <vector>

#include "ProcessStarter.h"
#include "ServerSettings.h"

namespace tarnhold {

// Characters that the command interpreter or the server's command line treat
// specially, which no profile, log or map name may hold.
inline constexpr const char* kForbiddenNameCharacters = "&|<>^%\"? \\/:*";

// Empty when name can be used as a plain file name in the System folder and
// on the server's command line; otherwise the reason it cannot.
std::string CheckPlainFileName(const std::string& name);

// True when a path needs double quotes in the command interpreter.
bool NeedsQuotes(const std::string& path);

// The game folder as the server sees it: on Windows as it is, under Wine as
// its Z: drive form. Always with one trailing backslash; a relative folder is
// taken from the current folder first.
enum class LaunchHost { Windows, Wine };
std::string ServerSideFolder(const std::string& gameFolder, LaunchHost host);

// True when folder is a network path (\\server\share\..., also as
// \\?\UNC\...), which the command interpreter cannot work in.
bool IsUncPath(const std::string& folder);

struct ServerNames {
  std::string map;      // trimmed
  std::string profile;  // trimmed
  std::string log;      // trimmed
};

// "ucc server <map>?game=QEN.giMPArena ini=<profile> log=<log>" behind the game
// folder's System folder (server side form), the ucc path quoted when it must.
std::string ServerCommandLine(Mode mode, const std::string& serverFolder, const ServerNames& names);

// The 66 lines of the restart loop, each ended by CR LF (UTF-8 text).
std::string LoopBatchFileText(Mode mode, const std::string& serverFolder, const std::string& commandLine);

// The loop batch file's name in the System folder.
const char* LoopBatchFileName(Mode mode);

// The full path of an executable file named name on the PATH, if any.
std::optional<std::string> FindOnPath(const std::string& name);

// The process that starts the server directly (ucc) or the loop batch file.
// hostProgram: the Wine program under Wine, the command interpreter on
// Windows (used for the batch file only). serverTool: the server tool's file
// name as the System folder holds it ("ucc.exe"); Wine, unlike Windows, adds
// no ".exe" to a program's path, so under Wine the server is that file. The
// batch file runs as cmd /s /c ""path"" on Windows, through
// nativeArguments; under Wine as .\ArenaLoop.bat in the System folder, the
// started process's working folder: Wine's console hands a path without
// blanks on to the command interpreter unquoted, and a folder name holding
// & ^ ( or ) would cut it.
ProcessRequest DirectStartRequest(LaunchHost host, const std::string& hostProgram,
                                  const std::string& nativeSystemFolder, const std::string& serverFolder,
                                  const std::string& serverTool, Mode mode, const ServerNames& names);
ProcessRequest BatchStartRequest(LaunchHost host, const std::string& hostProgram,
                                 const std::string& nativeSystemFolder, const std::string& serverFolder,
                                 Mode mode);

}  // namespace tarnhold
