// Starting the server from the form through the real Wine, with the system's
// process starter and the stand-in server as the game's System\ucc.exe: the
// server run directly, the restart loop keeping the server's logs in game
// folders whose names hold the command interpreter's characters or letters
// outside ASCII (without a display and in Wine's console window on a virtual
// X server), and what a start that Wine cannot run gives.
#ifndef _WIN32
#include <filesystem>
#include <memory>
#include <optional>

#include "AtomicFile.h"
#include "FormFixture.h"
#include "WatchingStarter.h"
#include "WineTestSupport.h"

namespace tarnhold {
namespace {

namespace fs = std::filesystem;

class WineLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = test::WineUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    copy_.temp.Write("app/Tarnhold.ini", "\"" + copy_.game + "\"\r\n");
    form_->Startup();
  }

  // A copy of the sample game at name (below the temporary folder), the
  // stand-in as its server, chosen as the game folder. With a separator.
  std::string GameAt(const std::string& name) {
    const std::string game = copy_.temp.File(name) + "/";
    qen::test::CopyTree(qen::test::SampleGameDir(), game);
    fs::copy_file(test::WineProgram("ucc.exe"), game + "System/ucc.exe", fs::copy_options::overwrite_existing);
    form_->Controls().SetPathText(game);
    return game;
  }

  static std::string Read(const std::string& path) {
    std::string bytes;
    qen::ReadWholeFile(path, bytes);
    return bytes;
  }

  // What the stand-in records for one run of the Arena server in game.
  static std::string RunRecord(int run, const std::string& game, const std::string& argv0) {
    const std::string system = test::WineForm(game) + "System";
    return "run " + std::to_string(run) + "\nfolder=" + system + "\\\ncwd=" + system + "\narg=" + argv0 +
           "\narg=server\narg=arena1.qen?game=QEN.giMPArena\narg=ini=Arena.ini\narg=log=Arena.log\n";
  }

  // The loop in game: the server runs, ends, its log is kept as copy 000, it
  // runs again and (the stand-in's second run) ends the loop.
  void ExpectLoopKeepsTheLogs(const std::string& game) {
    ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-stop-after", "2"));
    form_->Controls().SetLoopChecked(Mode::Arena, true);
    ASSERT_TRUE(form_->StartServer(Mode::Arena)) << ::testing::PrintToString(prompter_.Messages());
    EXPECT_EQ(starter_.WaitForEnd(), (ProcessEnd{0, 0}));
    const std::string ucc = test::WineForm(game) + "System\\ucc";
    EXPECT_EQ(Read(game + "System/standin-record.txt"), RunRecord(1, game, ucc) + RunRecord(2, game, ucc));
    EXPECT_EQ(Read(game + "System/ArenaServer000.log"), "log of run 1\r\n");
    EXPECT_FALSE(fs::exists(game + "System/ArenaServer001.log"));
    EXPECT_FALSE(form_->StartHasFailed());
  }

  test::GameCopy copy_;
  qen::ScriptedPrompter prompter_;
  test::WatchingStarter starter_;
  std::unique_ptr<MainForm> form_ = std::make_unique<MainForm>(prompter_, starter_, copy_.app);
};

// Wine adds no ".exe" to a program's path: the server is the file found.
TEST_F(WineLaunchTest, DirectStartRunsTheServerTool) {
  const test::WineEnvironment wine;
  const std::string game = GameAt("Qen");
  ASSERT_TRUE(form_->StartServer(Mode::Arena)) << ::testing::PrintToString(prompter_.Messages());
  EXPECT_EQ(starter_.WaitForEnd(), (ProcessEnd{0, 0}));
  EXPECT_EQ(Read(game + "System/standin-record.txt"), RunRecord(1, game, test::WineForm(game) + "System\\ucc.exe"));
  EXPECT_EQ(Read(game + "System/ucc.log"), "log of run 1\r\n");
  EXPECT_FALSE(form_->StartHasFailed());
  EXPECT_TRUE(prompter_.Messages().empty());
}

TEST_F(WineLaunchTest, LoopKeepsTheLogsInFoldersWithTheInterpretersCharacters) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  for (const std::string name : {"a&b", "x^y", "(1)", "R&D ^1 (x)"}) {
    for (const bool window : {true, false}) {
      SCOPED_TRACE(name + (window ? ", in Wine's console window" : ", without a display"));
      const test::WineEnvironment wine(window ? std::optional<std::string>(display.name()) : std::nullopt);
      ExpectLoopKeepsTheLogs(GameAt((window ? "x/" : "n/") + name));
    }
  }
}

// The batch file is written in the code page Wine reads it in (437 in the
// locale pinned here).
TEST_F(WineLaunchTest, LoopKeepsTheLogsInAFolderWithLettersOutsideAscii) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  const test::ScopedEnv locale("LC_ALL", std::string("C.UTF-8"));
  for (const std::string name : {"M\xC3\xBAsica", "C/Users/Jos\xC3\xA9/Qen"}) {  // Música, José
    for (const bool window : {false, true}) {
      SCOPED_TRACE(name + (window ? ", in Wine's console window" : ", without a display"));
      const test::WineEnvironment wine(window ? std::optional<std::string>(display.name()) : std::nullopt);
      ExpectLoopKeepsTheLogs(GameAt((window ? "x/" : "n/") + name));
    }
  }
}

// The sample game's ucc.exe is no program: Wine ends at once with a
// failure, and the form says so (the window then stays open).
TEST_F(WineLaunchTest, AStartThatWineCannotRunIsTold) {
  const test::WineEnvironment wine;
  ASSERT_TRUE(form_->StartServer(Mode::Arena));
  const std::optional<ProcessEnd> end = starter_.WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_NE(*end, (ProcessEnd{0, 0}));
  EXPECT_TRUE(form_->StartHasFailed());
  form_->TellStartFailure();
  ASSERT_EQ(prompter_.Messages().size(), 1u);
  const std::string told = "The Arena server did not start. Wine, asked to run the server tool \"" +
                           copy_.System("ucc.exe") + "\", ended at once with exit code " +
                           std::to_string(end->exitCode);
  EXPECT_EQ(prompter_.Messages()[0].substr(0, told.size()), told);
}

// A server that runs is no failure, nor is its end later.
TEST_F(WineLaunchTest, AServerThatRunsIsNoFailure) {
  const test::WineEnvironment wine;
  const std::string game = GameAt("Qen");
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-hold", ""));
  ASSERT_TRUE(form_->StartServer(Mode::Arena));
  ASSERT_TRUE(test::WaitUntil([&] { return fs::exists(game + "System/ucc.log"); })) << "the server did not run";
  EXPECT_FALSE(form_->StartHasFailed());
  fs::remove(game + "System/standin-hold");
  EXPECT_EQ(starter_.WaitForEnd(), (ProcessEnd{0, 0}));
  EXPECT_EQ(Read(game + "System/standin-record.txt"),
            RunRecord(1, game, test::WineForm(game) + "System\\ucc.exe") + "ended 1\n");
  EXPECT_FALSE(form_->StartHasFailed());
  EXPECT_TRUE(prompter_.Messages().empty());
}

}  // namespace
}  // namespace tarnhold
#endif
