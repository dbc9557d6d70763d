// The loop batch file started through the real Wine, in a game folder whose
// name holds the command interpreter's & ^ ( ) and a blank. Wine keeps its
// prefix in the build folder (made at the first run).
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ServerLaunch.h"
#include "TempDir.h"

namespace tarnhold {
namespace {

// Runs program with arguments in folder, in Wine's quiet environment without
// a display, and waits for it; its output goes to log. Gives the exit status.
int RunInWineEnvironment(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::string& log) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("WINEPREFIX", QEN_TEST_WINEPREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (std::freopen(log.c_str(), "a", stdout) == nullptr || std::freopen(log.c_str(), "a", stderr) == nullptr) {
      ::_exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WineBatchStart, RealWineRunsTheBatchFileInAFolderWithTheInterpretersCharacters) {
  const std::optional<std::string> wine = FindOnPath("wine");
  const std::optional<std::string> wineserver = FindOnPath("wineserver");
  if (!wine || !wineserver) GTEST_SKIP() << "Wine is not installed";
  qen::test::TempDir temp;
  const std::string name = "Qen R&D ^1 (x)";
  const std::string game = temp.File(name + "/");
  temp.MakeDir(name + "/System");
  // It leaves a mark in its working folder, naming itself.
  temp.Write(name + "/System/ArenaLoop.bat", "@echo off\r\necho ran %~nx0> ran.txt\r\n");

  const ProcessRequest request = BatchStartRequest(LaunchHost::Wine, *wine, game + "System",
                                                   ServerSideFolder(game, LaunchHost::Wine), Mode::Arena);
  const std::string log = temp.File("wine.log");
  EXPECT_EQ(RunInWineEnvironment(request.program, request.arguments, request.workingFolder, log), 0)
      << temp.Read("wine.log");
  // Wine may hand the batch file on to a process of its own: wait for every
  // process of the prefix.
  EXPECT_EQ(RunInWineEnvironment(*wineserver, {"-w"}, temp.path(), log), 0);
  EXPECT_EQ(temp.Read(name + "/System/ran.txt"), "ran ArenaLoop.bat\r\n") << temp.Read("wine.log");
}

}  // namespace
}  // namespace tarnhold
#endif
