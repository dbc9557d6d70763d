// The start requests run by the real Wine, without a display and with one (a
// virtual X server of the test's own, where Wine opens its console window):
// the loop batch file in game folders whose names hold the command
// interpreter's & ^ ( ) with and without blanks, and the server tool as the
// System folder holds it. Wine keeps its prefix in the build folder.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "AtomicFile.h"
#include "RecordingStarter.h"
#include "ServerLaunch.h"
#include "SystemProcessStarter.h"
#include "TempDir.h"
#include "WineConsole.h"
#include "WineTestSupport.h"

namespace tarnhold {
namespace {

namespace fs = std::filesystem;

// Starts request as Tarnhold does and waits for the started process to end.
std::optional<ProcessEnd> StartAndWait(const ProcessRequest& request) {
  SystemProcessStarter starter;
  std::string reason;
  const std::unique_ptr<StartedProcess> process = starter.StartWatched(request, &reason);
  EXPECT_NE(process, nullptr) << reason;
  if (!process) return std::nullopt;
  std::optional<ProcessEnd> end;
  EXPECT_TRUE(test::WaitUntil([&] { return (end = process->Ended()).has_value(); })) << "Wine did not end";
  return end;
}

class WineBatchStart : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = test::WineUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    wine_ = *FindOnPath("wine");
  }
  std::string wine_;
  qen::test::TempDir temp_;
};

TEST_F(WineBatchStart, RealWineRunsTheBatchFileInAFolderWithTheInterpretersCharacters) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  for (const std::string name : {"a&b", "x^y", "(1)", "R&D ^1 (x)", "Qen R&D ^1 (x)"}) {
    for (const bool window : {false, true}) {
      SCOPED_TRACE(name + (window ? ", in Wine's console window" : ", without a display"));
      const test::WineEnvironment environment(window ? std::optional<std::string>(display.name()) : std::nullopt);
      const std::string game = temp_.File(name + (window ? "-x" : "") + "/");
      fs::create_directories(game + "System");
      // It leaves a mark in its working folder, naming itself.
      temp_.Write(name + (window ? "-x" : "") + "/System/ArenaLoop.bat", "@echo off\r\necho ran %~nx0> ran.txt\r\n");
      ProcessRequest request = BatchStartRequest(LaunchHost::Wine, wine_, game + "System",
                                                 ServerSideFolder(game, LaunchHost::Wine), Mode::Arena);
      ASSERT_EQ(window, WineCanOpenWindows());
      if (window) request = InWineConsole(request);
      const std::optional<ProcessEnd> end = StartAndWait(request);
      EXPECT_EQ(end, (ProcessEnd{0, 0}));
      std::string ran;
      qen::ReadWholeFile(game + "System/ran.txt", ran);
      EXPECT_EQ(ran, "ran ArenaLoop.bat\r\n");
    }
  }
}

// Wine adds no ".exe" to a program's path: the server is the file the System
// folder holds, in its case.
// In Wine's console window the command interpreter runs the server tool by
// its name in the System folder, so a folder holding & ^ ( ) is no command.
TEST_F(WineBatchStart, RealWineRunsTheServerToolTheSystemFolderHolds) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  const ServerNames names{"arena1.qen", "Arena.ini", "Arena.log"};
  for (const std::string folder : {"Qen", "R&D ^1 (x)"}) {
    for (const std::string tool : {"ucc.exe", "UCC.EXE"}) {
      for (const bool window : {false, true}) {
        SCOPED_TRACE(folder + ", " + tool + (window ? ", in Wine's console window" : ", without a display"));
        const test::WineEnvironment environment(window ? std::optional<std::string>(display.name()) : std::nullopt);
        const std::string game = temp_.File(folder + "/" + tool + (window ? "-x" : "") + "/");
        fs::create_directories(game + "System");
        fs::copy_file(test::WineProgram("ucc.exe"), game + "System/" + tool);
        const std::string server = ServerSideFolder(game, LaunchHost::Wine);
        ProcessRequest request =
            DirectStartRequest(LaunchHost::Wine, wine_, game + "System", server, tool, Mode::Arena, names);
        if (window) request = InWineConsole(InWineInterpreter(request, tool));
        EXPECT_EQ(StartAndWait(request), (ProcessEnd{0, 0}));
        std::string record;
        qen::ReadWholeFile(game + "System/standin-record.txt", record);
        const std::string argv0 = window ? ".\\" + tool : server + "System\\" + tool;
        EXPECT_EQ(record, "run 1\nfolder=" + server + "System\\\ncwd=" + server + "System\narg=" + argv0 +
                              "\narg=server\narg=arena1.qen?game=QEN.giMPArena\narg=ini=Arena.ini\n"
                              "arg=log=Arena.log\n");
      }
    }
  }
}

}  // namespace
}  // namespace tarnhold
#endif
