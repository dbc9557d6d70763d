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
#include <csignal>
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

// The loop restarts a server that ends each time moments after its start: the
// notice closes, the loop is ended and Tarnhold stays open to say so.
TEST_F(WineStartWatchTest, ALoopWhoseServerEndsAtOnceIsEndedAndKeepsTarnholdOpen) {
  UseStandIn();
  ASSERT_TRUE(qen::WriteFileAtomic(copy.System("standin-linger"), "400"));
  shutDownMilliseconds = 3000;
  Open(true, &watching_);
  window->chkArenaLoop->click();
  WatchForTheNotice();
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(noticeShown_);
  EXPECT_EQ(quits, 0);
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_EQ(prompter.Messages()[0].rfind("The Arena server did not start. The restart loop \"", 0), 0u)
      << prompter.Messages()[0];
  EXPECT_GE(Runs(copy.Read("game/System/standin-record.txt")), 3);
  const std::optional<ProcessEnd> end = watching_.WaitForEnd(std::chrono::seconds(30));
  ASSERT_TRUE(end.has_value()) << "the loop should have been ended";
  EXPECT_EQ(end->signal, SIGKILL);
}

// A loop whose server runs: Tarnhold ends once the server is seen running.
TEST_F(WineStartWatchTest, ALoopWhoseServerRunsEndsTarnholdAfterTheNotice) {
  UseStandIn();
  ASSERT_TRUE(qen::WriteFileAtomic(copy.System("standin-hold"), ""));
  ASSERT_TRUE(qen::WriteFileAtomic(copy.System("standin-stop-after"), "2"));
  shutDownMilliseconds = 3000;
  Open(true, &watching_);
  window->chkArenaLoop->click();
  WatchForTheNotice();
  window->cmdStartArenaServer->click();
  EXPECT_TRUE(noticeShown_);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(prompter.Messages().empty());
  EXPECT_EQ(Runs(copy.Read("game/System/standin-record.txt")), 1);
  EXPECT_FALSE(watching_.WaitForEnd(std::chrono::seconds(0)).has_value()) << "the loop should still run";
  fs::remove(copy.System("standin-hold"));
  EXPECT_EQ(watching_.WaitForEnd(), (ProcessEnd{0, 0}));
  EXPECT_TRUE(fs::exists(copy.System("ArenaServer000.log")));
}

// The first start in a new Wine prefix: Wine first makes the prefix (some
// seconds), then finds that it cannot run the sample game's ucc.exe. The
// notice outlasts its three seconds while the server is awaited, and the
// failure is told: Tarnhold does not end as if the server had started.
TEST_F(WineStartWatchTest, TheNoticeAwaitsTheServerWhileWineMakesANewPrefix) {
  const std::string prefix = copy.temp.File("new-prefix");
  const ScopedEnv newPrefix("WINEPREFIX", prefix);
  shutDownMilliseconds = 3000;
  Open(true, &watching_);
  bool waitingSeen = false;
  bool textFits = false;
  QTimer look;
  look.setInterval(100);
  QObject::connect(&look, &QTimer::timeout, [&] {
    const frmShutDown* notice = window->shutDownNotice();
    if (notice != nullptr && notice->isVisible() && notice->Waiting() &&
        notice->lblShutDown->text().startsWith("Waiting for the Qen server to start")) {
      waitingSeen = true;
      // The whole text shows.
      const QLabel* label = notice->lblShutDown;
      textFits = label->width() >= label->fontMetrics().horizontalAdvance(label->text());
    }
  });
  look.start();
  const auto clicked = std::chrono::steady_clock::now();
  window->cmdStartArenaServer->click();
  const auto took = std::chrono::steady_clock::now() - clicked;
  look.stop();
  EXPECT_EQ(quits, 0);
  ASSERT_EQ(prompter.Messages().size(), 1u);
  EXPECT_EQ(prompter.Messages()[0].rfind("The Arena server did not start. Wine, asked to run the server tool", 0), 0u)
      << prompter.Messages()[0];
  // Where Wine took longer than the notice's time, the notice said that the
  // server was awaited.
  if (took > std::chrono::milliseconds(3500)) {
    EXPECT_TRUE(waitingSeen);
    EXPECT_TRUE(textFits);
  }
  GTEST_LOG_(INFO) << "the failure came after "
                   << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  RunAndWait("wineserver", {"-k"}, "/dev/null");
}

}  // namespace
}  // namespace tarnhold::test
#endif
