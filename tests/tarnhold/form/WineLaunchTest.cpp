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
#include <thread>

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

// Waits for the watch of the last start to come to state or to Failed; the
// state it came to.
StartState AwaitStart(MainForm& form, StartState state) {
  StartState now = StartState::Waiting;
  test::WaitUntil([&] { return (now = form.LookAtStart()) == state || now == StartState::Failed; },
                  std::chrono::seconds(120));
  return now;
}

// With a display, Wine's console would say in its window that it cannot run
// the sample game's ucc.exe (no program) and stay open: the command
// interpreter runs the tool in it, ends, and so ends the console, and the
// form says what failed.
TEST_F(WineLaunchTest, WithADisplayAStartThatWineCannotRunIsTold) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  const test::WineEnvironment wine(display.name());
  ASSERT_TRUE(form_->StartServer(Mode::Arena));
  const std::optional<ProcessEnd> end = starter_.WaitForEnd(std::chrono::seconds(60));
  ASSERT_TRUE(end.has_value()) << "Wine's console stayed open";
  EXPECT_EQ(AwaitStart(*form_, StartState::Failed), StartState::Failed);
  form_->TellStartFailure();
  ASSERT_EQ(prompter_.Messages().size(), 1u);
  EXPECT_EQ(prompter_.Messages()[0],
            "The Arena server did not start. Wine, asked to run the server tool \"" + copy_.System("ucc.exe") +
                "\", ended at once with exit code 49: the command interpreter in Wine's console could not run it "
                "(its code 9009); it is not a program Wine can run, or it is damaged.");
}

// The loop restarts a server that ends each time moments after its start:
// the watch sees it end again and again, ends the loop (nothing of it runs
// on) and says so; with and without Wine's console window.
TEST_F(WineLaunchTest, ALoopWhoseServerEndsAtOnceIsEndedAndTold) {
  test::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "in Wine's console window" : "without a display");
    const test::WineEnvironment wine(window ? std::optional<std::string>(display.name()) : std::nullopt);
    const std::string game = GameAt(window ? "x/Qen" : "n/Qen");
    ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-linger", "400"));
    ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-exit", "1"));
    form_->Controls().SetLoopChecked(Mode::Arena, true);
    prompter_.shown.clear();
    ASSERT_TRUE(form_->StartServer(Mode::Arena)) << ::testing::PrintToString(prompter_.Messages());
    ASSERT_EQ(AwaitStart(*form_, StartState::Running), StartState::Failed);
    const std::optional<ProcessEnd> end = starter_.WaitForEnd(std::chrono::seconds(30));
    ASSERT_TRUE(end.has_value()) << "the loop still runs";
    EXPECT_EQ(end->signal, SIGKILL);
    form_->TellStartFailure();
    ASSERT_EQ(prompter_.Messages().size(), 1u);
    EXPECT_EQ(prompter_.Messages()[0],
              "The Arena server did not start. The restart loop \"" + game + "System/ArenaLoop.bat\" started the "
              "server tool \"" + game + "System/ucc.exe\" 3 times, and each time it ended within moments: the server "
              "cannot run. The loop was ended, so that it does not restart the server for ever.");
    // Nothing restarts the server any more.
    const std::string record = Read(game + "System/standin-record.txt");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(Read(game + "System/standin-record.txt"), record);
  }
}

// A loop whose server runs: the server is seen running, and the watch says so
// (Tarnhold then ends); the loop keeps its logs when the server ends.
TEST_F(WineLaunchTest, ALoopWhoseServerRunsIsSeenRunning) {
  const test::WineEnvironment wine;
  const std::string game = GameAt("Qen");
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-hold", ""));
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-stop-after", "2"));
  form_->Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(form_->StartServer(Mode::Arena));
  EXPECT_EQ(AwaitStart(*form_, StartState::Running), StartState::Running);
  EXPECT_NE(Read(game + "System/standin-record.txt").find("run 1\n"), std::string::npos);
  fs::remove(game + "System/standin-hold");
  EXPECT_EQ(starter_.WaitForEnd(), (ProcessEnd{0, 0}));
  EXPECT_EQ(Read(game + "System/ArenaServer000.log"), "log of run 1\r\n");
  EXPECT_EQ(form_->LookAtStart(), StartState::Running);
}

// Another server of the same server tool that runs already is not taken for
// this start's: a loop whose own server ends at once is still told. (The
// second game's System folder holds the same ucc.exe, a hard link: the
// stand-in takes its orders from files beside the name it was started by.)
TEST_F(WineLaunchTest, AServerThatRanBeforeIsNotTakenForTheStartedOne) {
  const test::WineEnvironment wine;
  const std::string game = GameAt("Qen");
  ASSERT_TRUE(qen::WriteFileAtomic(game + "System/standin-hold", ""));
  ASSERT_TRUE(form_->StartServer(Mode::Arena)) << ::testing::PrintToString(prompter_.Messages());
  ASSERT_EQ(AwaitStart(*form_, StartState::Running), StartState::Running);

  const std::string other = copy_.temp.File("Other") + "/";
  qen::test::CopyTree(qen::test::SampleGameDir(), other);
  fs::remove(other + "System/ucc.exe");
  fs::create_hard_link(game + "System/ucc.exe", other + "System/ucc.exe");
  ASSERT_TRUE(qen::WriteFileAtomic(other + "System/standin-linger", "400"));
  ASSERT_TRUE(qen::WriteFileAtomic(other + "System/standin-exit", "1"));
  test::WatchingStarter second;
  qen::ScriptedPrompter prompter;
  MainForm form(prompter, second, copy_.app);
  form.Startup();
  form.Controls().SetPathText(other);
  form.Controls().SetLoopChecked(Mode::Arena, true);
  ASSERT_TRUE(form.StartServer(Mode::Arena)) << ::testing::PrintToString(prompter.Messages());
  EXPECT_EQ(AwaitStart(form, StartState::Running), StartState::Failed);
  EXPECT_TRUE(second.WaitForEnd(std::chrono::seconds(30)).has_value());
  EXPECT_FALSE(starter_.WaitForEnd(std::chrono::seconds(0)).has_value()) << "the first server should still run";
  fs::remove(game + "System/standin-hold");
  EXPECT_EQ(starter_.WaitForEnd(), (ProcessEnd{0, 0}));
}

// Where Wine names files in another character set than UTF-8 (the locale
// Tarnhold runs in is not installed, or is the C locale), it cannot reach a
// folder named outside ASCII, neither for the loop's batch file nor for the
// server tool itself: the start is refused before anything is written. A
// locale in which Wine names files in UTF-8 runs the loop.
TEST_F(WineLaunchTest, AStartInAFolderOutsideAsciiIsRefusedWhereWineCannotReachIt) {
  const test::WineEnvironment wine;
  const std::string game = GameAt("M\xC3\xBAsica & \xC3\x91");  // Música & Ñ
  const struct {
    const char* lcAll;
    const char* lang;
    const char* named;
  } refused[] = {{"C", nullptr, "LC_ALL=C"}, {nullptr, "xx_YY.UTF-8", "LANG=xx_YY.UTF-8"}, {nullptr, nullptr, "no locale"}};
  for (const bool loop : {false, true}) {
    for (const auto& c : refused) {
      SCOPED_TRACE(std::string(c.named) + (loop ? ", loop" : ", once"));
      const test::ScopedEnv all("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
      const test::ScopedEnv ctype("LC_CTYPE", std::nullopt);
      const test::ScopedEnv lang("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
      prompter_.shown.clear();
      form_->Controls().SetLoopChecked(Mode::Arena, loop);
      EXPECT_FALSE(form_->StartServer(Mode::Arena));
      ASSERT_EQ(prompter_.Messages().size(), 1u);
      EXPECT_EQ(prompter_.Messages()[0],
                "The Quendral folder \"" + game + "\" has letters outside ASCII, and Wine cannot reach it here: the "
                "locale Tarnhold runs in (" + c.named + ") is not installed on this system or does not use UTF-8, "
                "so Wine names files in another character set. Start Tarnhold in a UTF-8 locale that is installed "
                "(for example LANG=C.UTF-8), or move the game to a folder named in ASCII letters.\n\nThe Arena "
                "server was not started.");
      EXPECT_FALSE(fs::exists(game + "System/ArenaLoop.bat"));
      EXPECT_FALSE(fs::exists(game + "System/Arena.ini"));
      EXPECT_FALSE(fs::exists(game + "System/standin-record.txt"));
    }
  }
  // LC_CTYPE decides, whatever LANG names.
  const test::ScopedEnv all("LC_ALL", std::nullopt);
  const test::ScopedEnv ctype("LC_CTYPE", std::string("C.UTF-8"));
  const test::ScopedEnv lang("LANG", std::string("xx_YY.UTF-8"));
  ExpectLoopKeepsTheLogs(game);
}

}  // namespace
}  // namespace tarnhold
#endif
