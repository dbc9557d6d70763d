#include "WindowsProcess.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

#include "AtomicFile.h"
#include "WindowsCommandLine.h"

namespace tarnhold {
namespace {

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

}  // namespace

bool StartWindowsProcess(const ProcessRequest& request, std::string* reason, void** process) {
  const std::string line = WindowsCommandLine(request);
  if (line.empty()) {
    if (reason) *reason = "the program's name holds a double quote";
    return false;
  }
  std::wstring commandLine = Wide(line);  // CreateProcessW may write into it
  const std::wstring folder = Wide(request.workingFolder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION started{};
  // No application name: the system takes the program from the command line
  // and adds ".exe" to a name without an extension (the server is "ucc").
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
    const DWORD code = GetLastError();
    if (reason) {
      // What the system tried to start: the name, with ".exe" when it has no
      // extension of its own.
      std::string tried = request.program;
      const std::size_t name = tried.find_last_of("\\/");
      if (tried.find('.', name == std::string::npos ? 0 : name) == std::string::npos) tried += ".exe";
      *reason = qen::WindowsErrorText(code, tried);
    }
    return false;
  }
  CloseHandle(started.hThread);
  if (process != nullptr) {
    *process = started.hProcess;
  } else {
    CloseHandle(started.hProcess);
  }
  return true;
}

}  // namespace tarnhold
#endif
