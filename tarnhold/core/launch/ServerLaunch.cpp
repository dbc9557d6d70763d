#include "ServerLaunch.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Cp1252.h"
#include "FixedText.h"
#include "FsPath.h"

namespace fs = std::filesystem;

namespace tarnhold {
namespace {

const char* GameClass(Mode mode) { return mode == Mode::Arena ? "QEN.giMPArena" : "QEN.giMPBattle"; }

std::string Quoted(const std::string& path) { return NeedsQuotes(path) ? "\"" + path + "\"" : path; }

std::string UccPath(const std::string& serverFolder) { return serverFolder + "System\\ucc"; }

std::vector<std::string> ServerArguments(Mode mode, const ServerNames& names) {
  return {"server", names.map + "?game=" + GameClass(mode), "ini=" + names.profile, "log=" + names.log};
}

}  // namespace

std::string CheckPlainFileName(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.find("..") != std::string::npos) return "it contains \"..\"";
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return "it contains a control character";
  }
  for (char c : name) {
    if (std::string_view(kForbiddenNameCharacters).find(c) != std::string_view::npos) {
      if (c == ' ') return "it contains a blank";
      return std::string("it contains the character ") + c;
    }
  }
  // Windows gives these names to devices, whatever the extension.
  std::string base = name.substr(0, name.find('.'));
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool numbered = base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
                        base[3] >= '1' && base[3] <= '9';
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || numbered) {
    return "Windows reserves the name " + base + " for a device";
  }
  return {};
}

bool NeedsQuotes(const std::string& path) {
  return path.find_first_of(" \t&|<>^(),;=!") != std::string::npos;
}

std::string ServerSideFolder(const std::string& gameFolder, LaunchHost host) {
  std::string folder = qen::TrimBlanks(gameFolder);
  if (host == LaunchHost::Wine) {
    std::error_code ec;
    fs::path abs = fs::absolute(qen::detail::ToFsPath(folder), ec);
    // ".." after a symbolic link goes up from where the link leads, as the
    // profile written into the folder went: the links are followed first.
    if (!ec) {
      std::error_code linkError;
      const fs::path followed = fs::weakly_canonical(abs, linkError);
      if (!linkError) abs = followed;
    }
    std::string native = ec ? folder : qen::detail::FromFsPath(abs.lexically_normal());
    for (char& c : native) {
      if (c == '/') c = '\\';
    }
    folder = "Z:" + native;
  } else {
    for (char& c : folder) {
      if (c == '/') c = '\\';
    }
  }
  while (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] == '\\') folder.pop_back();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

bool IsUncPath(const std::string& folder) {
  auto separator = [&folder](std::size_t i) { return i < folder.size() && (folder[i] == '\\' || folder[i] == '/'); };
  if (!separator(0) || !separator(1)) return false;
  // \\?\C:\ and \\.\C:\ name a drive; \\?\UNC\server\share a share.
  if (folder.size() > 2 && (folder[2] == '?' || folder[2] == '.') && separator(3)) {
    std::string rest = folder.substr(4, 4);
    for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return rest.size() == 4 && rest.compare(0, 3, "UNC") == 0 && separator(7);
  }
  return true;
}

std::string ServerCommandLine(Mode mode, const std::string& serverFolder, const ServerNames& names) {
  std::string line = Quoted(UccPath(serverFolder));
  for (const std::string& a : ServerArguments(mode, names)) line += " " + a;
  return line;
}

const char* LoopBatchFileName(Mode mode) { return mode == Mode::Arena ? "ArenaLoop.bat" : "CitadelLoop.bat"; }

std::string LoopBatchFileText(Mode mode, const std::string& serverFolder, const std::string& commandLine) {
  const std::string m = ModeName(mode);
  const std::string copyName = m + "Server%LOGNUM%.log";
  std::vector<std::string> lines = {
      "@echo off",
      "set LOGNUM=000",
      "cd " + Quoted(serverFolder + "System"),
      "echo Starting " + m + " Server...",
      ":START",
      commandLine,
      ":COPYLOG",
      "if exist " + copyName + " goto INCREMENT",
      ":COPYNOW",
      "echo   Copying ucc.log to " + copyName + "...",
      "copy ucc.log " + copyName + " /Y > NUL",
      "echo Re-starting " + m + " server...",
      "goto :START",
      ":INCREMENT",
      "if %LOGNUM%==050 goto COPYNOW",
  };
  // Downwards, so that one pass raises LOGNUM by exactly one.
  for (int k = 49; k >= 0; --k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "if %%LOGNUM%%==%03d set LOGNUM=%03d", k, k + 1);
    lines.emplace_back(buf);
  }
  lines.emplace_back("goto COPYLOG");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
#ifdef _WIN32
  const char listSeparator = ';';
#else
  const char listSeparator = ':';
#endif
  const std::string all = path;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(listSeparator, start);
    if (end == std::string::npos) end = all.size();
    const std::string dir = all.substr(start, end - start);
    start = end + 1;
    if (dir.empty()) continue;
    std::error_code ec;
    const fs::path candidate = qen::detail::ToFsPath(dir) / name;
    if (!fs::is_regular_file(candidate, ec)) continue;
    const fs::perms p = fs::status(candidate, ec).permissions();
    if (ec) continue;
    if ((p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) == fs::perms::none) continue;
    return qen::detail::FromFsPath(candidate);
  }
  return std::nullopt;
}

ProcessRequest DirectStartRequest(LaunchHost host, const std::string& hostProgram,
                                  const std::string& nativeSystemFolder, const std::string& serverFolder,
                                  const std::string& serverTool, Mode mode, const ServerNames& names) {
  ProcessRequest r;
  r.workingFolder = nativeSystemFolder;
  if (host == LaunchHost::Wine) {
    r.program = hostProgram;
    r.arguments.push_back(serverFolder + "System\\" + serverTool);
  } else {
    r.program = UccPath(serverFolder);
  }
  for (std::string& a : ServerArguments(mode, names)) r.arguments.push_back(std::move(a));
  return r;
}

ProcessRequest BatchStartRequest(LaunchHost host, const std::string& hostProgram,
                                 const std::string& nativeSystemFolder, const std::string& serverFolder,
                                 Mode mode) {
  const std::string batch = serverFolder + "System\\" + LoopBatchFileName(mode);
  ProcessRequest r;
  r.program = hostProgram;
  r.workingFolder = nativeSystemFolder;
  if (host == LaunchHost::Wine) {
    // Named in the working folder, the batch file's name holds none of the
    // game folder's characters: Wine's console passes a path without blanks
    // to the command interpreter unquoted, where & ^ ( ) would cut it. Through
    // "wine cmd /s /c" quotes could not help: Wine escapes every double quote
    // of an argument as \".
    r.arguments = {std::string(".\\") + LoopBatchFileName(mode)};
  } else {
    r.arguments = {"/c", batch};
    // /s keeps the inner quotes, so a folder holding & or ( still names the file.
    r.nativeArguments = "/s /c \"\"" + batch + "\"\"";
  }
  return r;
}

}  // namespace tarnhold
