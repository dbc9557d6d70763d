// A stand-in for the game's server on Windows, started by the tests as
// Tarnhold starts the server. Each run appends to standin-record.txt beside
// the program (UTF-8, one item a line):
//   run <n>
//   folder=<the program's folder, as ProgramFolder finds it>
//   cwd=<the working folder>
//   arg=<each argument as the C runtime split the command line, argv[0] first>
// and leaves a ucc.log naming the run in its working folder, as the server
// leaves its log. With a file standin-stop-after beside it holding n, the
// n-th run ends the process that started it (the restart loop's command
// interpreter), so that a test of the loop comes to an end.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "GamePaths.h"

namespace {

std::string Utf8(const std::wstring& wide) {
  const std::u8string s = std::filesystem::path(wide).u8string();
  return std::string(s.begin(), s.end());
}

std::string WorkingFolder() {
  std::wstring buf(32768, L'\0');
  buf.resize(GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data()));
  return Utf8(buf);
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
  const HANDLE process = parent != 0 ? OpenProcess(PROCESS_TERMINATE, FALSE, parent) : nullptr;
  if (process == nullptr) return;
  TerminateProcess(process, 0);
  CloseHandle(process);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::string folder = qen::ProgramFolder();
  const std::string recordPath = folder + "standin-record.txt";
  std::string record;
  qen::ReadWholeFile(recordPath, record);  // none before the first run
  const int run = CountRuns(record) + 1;
  record += "run " + std::to_string(run) + "\n";
  record += "folder=" + folder + "\n";
  record += "cwd=" + WorkingFolder() + "\n";
  for (int i = 0; i < argc; ++i) record += "arg=" + Utf8(argv[i]) + "\n";
  if (!qen::WriteFileAtomic(recordPath, record)) return 2;
  if (!qen::WriteFileAtomic("ucc.log", "log of run " + std::to_string(run) + "\r\n")) return 3;

  std::string stopAfter;
  if (qen::ReadWholeFile(folder + "standin-stop-after", stopAfter) && run >= std::atoi(stopAfter.c_str())) EndParent();
  return 0;
}
