// The window watches the started process while its closing notice shows, with
// its own timer, the real Wine and the system's process starter: a start that
// Wine cannot run closes the notice and keeps Tarnhold open with a message; a
// server that runs, or a loop that keeps restarting, ends Tarnhold after the
// notice as before.
#ifndef _WIN32
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "AtomicFile.h"
#include "WatchingStarter.h"
#include "WindowFixture.h"
#include "WineTestSupport.h"
#include "frmShutDown.h"

namespace tarnhold::test {
namespace {

namespace fs = std::filesystem;

class WineStartWatchTest : public WindowTest {
 protected:
  void SetUp() override {
    const std::string why = WineUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
  }
  // The stand-in as the game's server.
  void UseStandIn() {
    fs::copy_file(WineProgram("ucc.exe"), copy.System("ucc.exe"), fs::copy_options::overwrite_existing);
  }
  // Whether the notice showed during the start, with Tarnhold still there.
  void WatchForTheNotice() {
    QTimer::singleShot(0, [this] {
      const frmShutDown* notice = window->shutDownNotice();
      noticeShown_ = notice != nullptr && notice->isVisible() && quits == 0;
    });
  }
  static int Runs(const std::string& record) {
    int runs = 0;
    for (std::size_t at = 0; (at = record.find("run ", at)) != std::string::npos; at += 4) ++runs;
    return runs;
  }

  WineEnvironment wine_;  // without a display
  WatchingStarter watching_;
  bool noticeShown_ = false;
};

// The sample game's ucc.exe is no program: Wine ends at once. The notice
// would show for two minutes; the failure closes it.
TEST_F(WineStartWatchTest, AStartThatWineCannotRunKeepsTarnholdOpenAndSaysWhatFailed) {
  shutDownMilliseconds = 120000;
  Open(true, &watching_);
  WatchForTheNotice();
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(noticeShown_);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(window->isVisible());
  ASSERT_NE(window->shutDownNotice(), nullptr);
  EXPECT_FALSE(window->shutDownNotice()->isVisible());
  const std::optional<ProcessEnd> end = watching_.WaitForEnd();
  ASSERT_TRUE(end.has_value());
  ASSERT_EQ(prompter.Messages().size(), 1u);
  const std::string told = "The Arena server did not start. Wine, asked to run the server tool \"" +
                           copy.System("ucc.exe") + "\", ended at once with exit code " +
                           std::to_string(end->exitCode);
  EXPECT_EQ(prompter.Messages()[0].substr(0, told.size()), told);
  EXPECT_NE(end->exitCode, 0u);
}

// The server runs on: the notice shows its three seconds, then Tarnhold ends.
TEST_F(WineStartWatchTest, AServerThatRunsEndsTarnholdAfterTheNotice) {
  UseStandIn();
  ASSERT_TRUE(qen::WriteFileAtomic(copy.System("standin-hold"), ""));
  shutDownMilliseconds = 3000;
  Open(true, &watching_);
  WatchForTheNotice();
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(noticeShown_);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(prompter.Messages().empty());
  EXPECT_TRUE(WaitUntil([this] { return Runs(copy.Read("game/System/standin-record.txt")) == 1; }));
  EXPECT_FALSE(watching_.WaitForEnd(std::chrono::seconds(0)).has_value()) << "the server should still run";
  fs::remove(copy.System("standin-hold"));
  EXPECT_EQ(watching_.WaitForEnd(), (ProcessEnd{0, 0}));
}

// The loop restarts the server, which ends at once each time: the loop runs
// on, and Tarnhold ends after the notice.
TEST_F(WineStartWatchTest, ALoopThatKeepsRestartingEndsTarnholdAfterTheNotice) {
  UseStandIn();
  shutDownMilliseconds = 3000;
  Open(true, &watching_);
  window->chkArenaLoop->click();
  WatchForTheNotice();
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(noticeShown_);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(prompter.Messages().empty());
  EXPECT_TRUE(WaitUntil([this] { return fs::exists(copy.System("ArenaServer001.log")); })) << "the loop did not run";
  EXPECT_FALSE(watching_.WaitForEnd(std::chrono::seconds(0)).has_value()) << "the loop should still run";
  // The stand-in's next run ends the loop.
  ASSERT_TRUE(qen::WriteFileAtomic(copy.System("standin-stop-after"), "1"));
  EXPECT_EQ(watching_.WaitForEnd(), (ProcessEnd{0, 0}));
}

}  // namespace
}  // namespace tarnhold::test
#endif
