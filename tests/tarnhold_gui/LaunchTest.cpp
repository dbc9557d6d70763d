// Starting the server from the window: a stand-in wine on the PATH records
// what it was given; the closing notice; staying open after a refusal.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "WindowFixture.h"
#include "frmShutDown.h"

namespace tarnhold::test {
namespace {

namespace fs = std::filesystem;

// Sets up a shell script named wine that writes down how it was called. Tests that open the window
// with the real process starter wait for the script and then read its notes below record; the
// others look at the requests the fixture's own starter collected, and no process runs.
class LaunchTest : public WindowTest {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // The skip returns from SetUp, so neither the script nor the changed PATH comes into being.
    GTEST_SKIP() << "the stand-in is a POSIX shell script for Wine";
#endif
    record = copy.temp.File("record");
    // The script only redirects into this folder and does not make it, so it must exist before the
    // first start.
    fs::create_directories(record);
    // Records its arguments (one a line), its working folder and a copy of
    // the batch file it is asked to run, then says it is done.
    WriteScript(copy.temp.File("bin/wine"),
                "#!/bin/sh\n"
                "PATH=/usr/bin:/bin\n"
                "rec='" + record + "'\n"
                "pwd > \"$rec/cwd\"\n"
                ": > \"$rec/argv\"\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$rec/argv\"; done\n"
                "if [ \"$1\" = wineconsole ]; then shift; fi\n"
                "case \"$1\" in *.bat)\n"
                "  f=$(printf '%s' \"$1\" | tr '\\\\' '/')\n"
                "  cp \"${f#Z:}\" \"$rec/batch\" ;;\n"
                "esac\n"
                "touch \"$rec/done\"\n");
    // Made only now because the folder comes from the temporary copy; the member keeps the changed
    // PATH in force until the fixture goes.
    path_ = std::make_unique<ScopedPath>(copy.temp.File("bin"));
  }

  // Waits for the stand-in to finish (it runs detached).
  bool WaitForWine() {
    // The script touches done as its last step, so once it exists the other notes are complete.
    // Reading them without this wait would race with the detached process.
    return QTest::qWaitFor([this] { return fs::exists(record + "/done"); }, 15000);
  }

  std::string record;
  std::unique_ptr<ScopedPath> path_;
  // No display unless a test names one: Wine opens no console window.
  ScopedEnv display_{"DISPLAY", std::nullopt};
};

TEST_F(LaunchTest, LoopedArenaStartRunsTheBatchFileThroughWine) {
  Open(true, nullptr, true);  // the real process starter
  window->chkArenaLoop->click();
  window->cmdStartArenaServer->click();
  // The click returns only after the closing notice has run its course, so the count can be
  // checked at once.
  EXPECT_EQ(quits, 1);
  ASSERT_TRUE(WaitForWine());
  const std::string folder = WineForm(copy.game);
  // The batch file is named relative to the System folder, which is why the working folder below
  // matters: the script, like Wine, finds the file only from there.
  EXPECT_EQ(copy.Read("record/argv"), ".\\ArenaLoop.bat\n");
  EXPECT_EQ(copy.Read("record/cwd"), copy.game + "System\n");
  const std::string command = folder + "System\\ucc server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log";
  EXPECT_EQ(copy.Read("record/batch"), ExpectedLoopBatch("Arena", "cd " + folder + "System", command));
  EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(LaunchTest, WithADisplayTheLoopRunsInAWineConsoleWindow) {
  // Overrides the fixture's unset DISPLAY for this test. The value only has to be present, as the
  // script opens no window.
  ScopedEnv display("DISPLAY", ":0");
  Open(true, nullptr, true);
  window->chkArenaLoop->click();
  window->cmdStartArenaServer->click();
  EXPECT_EQ(quits, 1);
  ASSERT_TRUE(WaitForWine());
  const std::string folder = WineForm(copy.game);
  // The script notes its arguments before it shifts wineconsole away, so the word shows here and
  // the batch file is still copied.
  EXPECT_EQ(copy.Read("record/argv"), "wineconsole\n.\\ArenaLoop.bat\n");
  EXPECT_EQ(copy.Read("record/cwd"), copy.game + "System\n");
  const std::string command = folder + "System\\ucc server arena1.qen?game=QEN.giMPArena ini=Arena.ini log=Arena.log";
  EXPECT_EQ(copy.Read("record/batch"), ExpectedLoopBatch("Arena", "cd " + folder + "System", command));
}

TEST_F(LaunchTest, WithADisplayTheServerRunsInAWineConsoleWindow) {
  ScopedEnv display("DISPLAY", ":0");
  Open(true, nullptr, true);
  window->tabMain->setCurrentIndex(1);
  window->cmdStartCitadelServer->click();
  ASSERT_TRUE(WaitForWine());
  // With a display the server goes through cmd /c and a relative program name; without one, as in
  // the next test, Wine gets the full path of ucc.exe directly.
  EXPECT_EQ(copy.Read("record/argv"),
            "wineconsole\ncmd\n/c\n.\\ucc.exe\nserver\nbattle2Keep.qen?game=QEN.giMPBattle\n"
            "ini=Citadel.ini\nlog=Citadel.log\n");
}

TEST_F(LaunchTest, DirectCitadelStartPassesTheCommandAsArguments) {
  Open(true, nullptr, true);
  window->tabMain->setCurrentIndex(1);
  window->cmdStartCitadelServer->click();
  EXPECT_EQ(quits, 1);
  ASSERT_TRUE(WaitForWine());
  // One argument a line: this shows that the map with its options stays one argument while ini and
  // log are arguments of their own.
  EXPECT_EQ(copy.Read("record/argv"), WineForm(copy.game) +
                                          "System\\ucc.exe\nserver\nbattle2Keep.qen?game=QEN.giMPBattle\n"
                                          "ini=Citadel.ini\nlog=Citadel.log\n");
  EXPECT_EQ(copy.Read("record/cwd"), copy.game + "System\n");
  EXPECT_FALSE(fs::exists(record + "/batch"));
  EXPECT_TRUE(fs::exists(copy.System("Citadel.ini")));
}

TEST_F(LaunchTest, WithoutWineTheWindowSaysSoAndStaysOpen) {
  // Hides the fixture's script by pointing PATH at a folder that was not made. As a local it is
  // undone before the fixture's own change.
  ScopedPath noWine(copy.temp.File("nothing"));
  Open(true, nullptr, true);
  window->cmdStartArenaServer->click();
  // A refused start must leave the program usable: no quit, one message and no closing notice.
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_NE(prompter.Messages()[0].find("Wine was not found"), std::string::npos);
  EXPECT_EQ(window->shutDownNotice(), nullptr);
}

TEST_F(LaunchTest, NamingButtonsAskForTheNames) {
  Open();
  // Answers are used in the order of the clicks, first the ini name, then the log name; both lack
  // the extension, which the program adds.
  prompter.inputs = {std::string("Duel"), std::string("DuelLog")};
  window->cmdNameArenaINI->click();
  window->cmdNameArenaLog->click();
  window->cmdStartArenaServer->click();
  ASSERT_EQ(starter.requests.size(), 1u);
  // The arguments are those after wine itself: 0 is ucc.exe, 1 is server, 2 the map with its
  // options, 3 the ini and 4 the log.
  EXPECT_EQ(starter.requests[0].arguments[3], "ini=Duel.ini");
  EXPECT_EQ(starter.requests[0].arguments[4], "log=DuelLog.log");
  EXPECT_TRUE(fs::exists(copy.System("Duel.ini")));
}

TEST_F(LaunchTest, ClosingNoticeShowsThenTheProgramEnds) {
  Open();
  bool shownDuringStart = false;
  // The click blocks while the notice is up, so the look at it is queued beforehand and runs
  // inside the notice's own event loop. It also shows that the quit comes after the notice, not
  // before.
  QTimer::singleShot(0, [&] {
    frmShutDown* notice = window->shutDownNotice();
    shownDuringStart = notice != nullptr && notice->isVisible() && quits == 0;
  });
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(shownDuringStart);
  EXPECT_EQ(quits, 1);
  // The notice is hidden, not destroyed, so the window still hands it out.
  ASSERT_NE(window->shutDownNotice(), nullptr);
  EXPECT_FALSE(window->shutDownNotice()->isVisible());
}

TEST(ShutDownNotice, WaitsThreeSecondsThenHides) {
  frmShutDown notice;
  EXPECT_EQ(notice.windowTitle(), "Tarnhold");
  EXPECT_EQ(notice.lblShutDown->text(), "Starting Qen server and shutting down Tarnhold . . .");
  EXPECT_EQ(notice.timShutDown->interval(), 3000);
  EXPECT_TRUE(notice.timShutDown->isSingleShot());
  EXPECT_FALSE(notice.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(notice.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_GE(notice.width(), notice.lblShutDown->sizeHint().width());
  // Shortened only after the real three seconds were checked, to keep the test quick.
  notice.timShutDown->setInterval(200);
  bool visibleAfterEscape = false;
  // Queued before exec, which does not return until the dialog closes. Escape would normally
  // reject and hide a QDialog; here it must stay visible.
  QTimer::singleShot(0, [&] {
    QTest::keyClick(&notice, Qt::Key_Escape);  // not a way out
    visibleAfterEscape = notice.isVisible();
  });
  notice.exec();
  EXPECT_TRUE(visibleAfterEscape);
  EXPECT_FALSE(notice.isVisible());
  // Accepted means the timer closed the notice; a dismissal by Escape would have given Rejected.
  EXPECT_EQ(notice.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarnhold::test
