// A stand-in for the game's server, a Windows program, started by the tests
// as Tarnhold starts the server: directly on Windows, through the real Wine
// on Linux. Each run appends to standin-record.txt beside the program (UTF-8,
// one item a line):
//   run <n>
//   folder=<the program's folder, with a trailing backslash>
//   cwd=<the working folder>
//   arg=<each argument as the C runtime split the command line, argv[0] first>
// and leaves a ucc.log naming the run in its working folder, as the server
// leaves its log. With a file standin-stop-after beside it holding n, the
// n-th run ends the process that started it (the restart loop's command
// interpreter), so that a test of the loop comes to an end. With a file
// standin-hold beside it, a run stays, as a server does, until that file is
// gone, and then appends "ended <n>". With a file standin-exit beside it
// holding a number, a run ends with that exit code. With a file
// standin-linger beside it holding a number n, a run stays n milliseconds
// before it ends, as a server that loads and then fails.
// It uses the Windows API only, so that the Linux build can make it with
// MinGW-w64 alone.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data(), n, nullptr, nullptr);
  return out;
}

// The program's folder, with a trailing backslash.
std::wstring ProgramFolder() {
  std::wstring buf(32768, L'\0');
  buf.resize(GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
  return buf.substr(0, buf.find_last_of(L'\\') + 1);
}

std::string WorkingFolder() {
  std::wstring buf(32768, L'\0');
  buf.resize(GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data()));
  return Utf8(buf);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool ReadAll(const std::wstring& path, std::string* bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0) bytes->append(buf, got);
  CloseHandle(file);
  return true;
}

// Whole or not at all: written beside the target, then renamed over it.
bool WriteAll(const std::wstring& path, const std::string& bytes) {
  const std::wstring temporary = path + L".part";
  const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  return ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

int CountRuns(const std::string& record) {
  int runs = 0;
  for (std::size_t at = 0; (at = record.find("run ", at)) != std::string::npos; at += 4) {
    if (at == 0 || record[at - 1] == '\n') ++runs;
  }
  return runs;
}

void EndParent() {
  const DWORD self = GetCurrentProcessId();
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
  }
  CloseHandle(snapshot);
  const HANDLE process = parent != 0 ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, parent) : nullptr;
  if (process == nullptr) return;
  // The end is not at once (under Wine the interpreter may still go on to
  // its next line): this run ends only once the interpreter has.
  if (TerminateProcess(process, 0)) WaitForSingleObject(process, 10000);
  CloseHandle(process);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring folder = ProgramFolder();
  const std::wstring recordPath = folder + L"standin-record.txt";
  std::string record;
  ReadAll(recordPath, &record);  // none before the first run
  const int run = CountRuns(record) + 1;
  record += "run " + std::to_string(run) + "\n";
  record += "folder=" + Utf8(folder) + "\n";
  record += "cwd=" + WorkingFolder() + "\n";
  for (int i = 0; i < argc; ++i) record += "arg=" + Utf8(argv[i]) + "\n";
  if (!WriteAll(recordPath, record)) return 2;
  if (!WriteAll(L"ucc.log", "log of run " + std::to_string(run) + "\r\n")) return 3;

  if (Exists(folder + L"standin-hold")) {
    while (Exists(folder + L"standin-hold")) Sleep(50);
    record.clear();
    ReadAll(recordPath, &record);
    if (!WriteAll(recordPath, record + "ended " + std::to_string(run) + "\n")) return 4;
  }
  std::string linger;
  if (ReadAll(folder + L"standin-linger", &linger)) Sleep(static_cast<DWORD>(std::strtoul(linger.c_str(), nullptr, 0)));
  std::string stopAfter;
  if (ReadAll(folder + L"standin-stop-after", &stopAfter) && run >= std::atoi(stopAfter.c_str())) EndParent();
  std::string exitCode;
  if (ReadAll(folder + L"standin-exit", &exitCode)) return static_cast<int>(std::strtoul(exitCode.c_str(), nullptr, 0));
  return 0;
}
