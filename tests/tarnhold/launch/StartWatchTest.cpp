// Watching a start: the server counts as running once a process of the
// server tool that was not there before has stayed up; a start whose process
// ends with a failure, a loop whose server ends each time at once, and a
// start that never shows its server are failures.
#include "StartWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnhold {
namespace {

using std::chrono::milliseconds;

class FakeProcess : public StartedProcess {
 public:
  std::optional<ProcessEnd> end;
  int endedByWatch = 0;
  std::optional<ProcessEnd> Ended() override { return end; }
  void End() override {
    ++endedByWatch;
    end = ProcessEnd{0, 9};
  }
};

class FakeSightings : public ProgramSightings {
 public:
  std::vector<long> running;
  std::vector<long> ended;
  std::vector<long> Running() override { return running; }
  void End(long id) override { ended.push_back(id); }
};

// A start as LaunchServer makes it, with process and sightings the test holds.
struct Start {
  explicit Start(bool loop, bool seeing = true, std::set<long> before = {}) {
    outcome.loop = loop;
    outcome.started = loop ? "/g/System/ArenaLoop.bat" : "/g/System/ucc.exe";
    outcome.serverTool = "/g/System/ucc.exe";
    auto p = std::make_unique<FakeProcess>();
    process = p.get();
    outcome.process = std::move(p);
    if (seeing) {
      auto s = std::make_unique<FakeSightings>();
      sightings = s.get();
      outcome.sightings = std::move(s);
    }
    outcome.runningBefore = std::move(before);
  }
  LaunchOutcome outcome;
  FakeProcess* process = nullptr;
  FakeSightings* sightings = nullptr;
  StartWatch watch{&outcome};
};

TEST(StartWatch, AServerToolProcessThatStaysUpIsARunningServer) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    Start s(loop);
    EXPECT_EQ(s.watch.Look(milliseconds(0)), StartState::Waiting);
    EXPECT_EQ(s.watch.Look(milliseconds(2900)), StartState::Waiting);  // Wine still preparing
    s.sightings->running = {41};
    EXPECT_EQ(s.watch.Look(milliseconds(3000)), StartState::Waiting);
    EXPECT_EQ(s.watch.Look(milliseconds(4900)), StartState::Waiting);
    EXPECT_EQ(s.watch.Look(milliseconds(5000)), StartState::Running);
    s.sightings->running.clear();  // a server that runs and ends later is the loop's business
    EXPECT_EQ(s.watch.Look(milliseconds(9000)), StartState::Running);
    EXPECT_EQ(s.process->endedByWatch, 0);
  }
}

TEST(StartWatch, AServerThatRanBeforeTheStartIsNotThisStarts) {
  Start s(false, true, {7});
  s.sightings->running = {7};
  EXPECT_EQ(s.watch.Look(milliseconds(0)), StartState::Waiting);
  EXPECT_EQ(s.watch.Look(milliseconds(30000)), StartState::Waiting);
  s.sightings->running = {7, 8};
  EXPECT_EQ(s.watch.Look(milliseconds(31000)), StartState::Waiting);
  EXPECT_EQ(s.watch.Look(milliseconds(33000)), StartState::Running);
}

TEST(StartWatch, ALoopWhoseServerEndsEachTimeAtOnceIsEndedAndTold) {
  Start s(true);
  long id = 100;
  milliseconds t(0);
  for (int run = 1; run < StartWatch::kLoopEndsAtOnce; ++run) {
    s.sightings->running = {++id};
    EXPECT_EQ(s.watch.Look(t += milliseconds(100)), StartState::Waiting);
    EXPECT_EQ(s.watch.Look(t += milliseconds(1500)), StartState::Waiting);
    s.sightings->running.clear();
    EXPECT_EQ(s.watch.Look(t += milliseconds(100)), StartState::Waiting) << "run " << run;
  }
  EXPECT_EQ(s.process->endedByWatch, 0);
  s.sightings->running = {++id};
  EXPECT_EQ(s.watch.Look(t += milliseconds(100)), StartState::Waiting);
  // The third run has ended, the loop's next is being made: it is ended with
  // the loop, a server of the game that ran before the start is not.
  s.outcome.runningBefore = {7};
  s.sightings->running = {7, id + 1};
  EXPECT_EQ(s.watch.Look(t += milliseconds(100)), StartState::Failed);
  EXPECT_EQ(s.process->endedByWatch, 1);
  EXPECT_EQ(s.sightings->ended, std::vector<long>{id + 1});
  EXPECT_EQ(s.watch.Reason(),
            "The restart loop \"/g/System/ArenaLoop.bat\" started the server tool \"/g/System/ucc.exe\" 3 times, and "
            "each time it ended within moments: the server cannot run. The loop was ended, so that it does not "
            "restart the server for ever.");
  // Failed stays, and the loop is ended once.
  EXPECT_EQ(s.watch.Look(t += milliseconds(100)), StartState::Failed);
  EXPECT_EQ(s.process->endedByWatch, 1);
}

// Once a server stayed up, a later server of the loop that ends at once is
// no failure of the start; a single quick end of a direct start's server is
// told by its process's exit, not counted.
TEST(StartWatch, QuickEndsCountOnlyForALoopNotYetSeenRunning) {
  Start loop(true);
  loop.sightings->running = {1};
  loop.watch.Look(milliseconds(0));
  EXPECT_EQ(loop.watch.Look(milliseconds(2000)), StartState::Running);
  for (long id = 2; id < 10; ++id) {
    loop.sightings->running = {id};
    EXPECT_EQ(loop.watch.Look(milliseconds(2000 + id * 100)), StartState::Running);
  }
  EXPECT_EQ(loop.process->endedByWatch, 0);

  Start once(false);
  for (long id = 1; id < 10; ++id) {
    once.sightings->running = {id};
    EXPECT_EQ(once.watch.Look(milliseconds(id * 200)), StartState::Waiting);
  }
  EXPECT_EQ(once.process->endedByWatch, 0);
}

TEST(StartWatch, AStartWhoseProcessEndsIsToldByItsExitWhateverWasSeen) {
  struct Case {
    ProcessEnd end;
    bool seenRunning;
    StartState state;
  } cases[] = {
      {{0, 0}, false, StartState::Running},   // ended well, as before
      {{53, 0}, false, StartState::Failed},   // Wine could not load it
      {{53, 0}, true, StartState::Failed},    // ended after it ran: still the start's failure while watched
      {{1, 0}, true, StartState::Failed},     // the server's own code
      {{0, 15}, false, StartState::Failed},
  };
  for (const Case& c : cases) {
    Start s(false);
    if (c.seenRunning) {
      s.sightings->running = {5};
      s.watch.Look(milliseconds(0));
      s.watch.Look(milliseconds(2500));
    }
    s.process->end = c.end;
    EXPECT_EQ(s.watch.Look(milliseconds(2600)), c.state) << c.end.exitCode << "/" << c.end.signal;
    if (c.state == StartState::Failed) {
      EXPECT_EQ(s.watch.Reason(), FailedStartReason(s.outcome, c.end, c.seenRunning));
    }
  }
}

TEST(StartWatch, AStartThatNeverShowsItsServerIsGivenUp) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    Start s(loop);
    EXPECT_EQ(s.watch.Look(StartWatch::kGiveUp - milliseconds(1)), StartState::Waiting);
    EXPECT_EQ(s.watch.Look(StartWatch::kGiveUp), StartState::Failed);
    const std::string reason = s.watch.Reason();
    EXPECT_NE(reason.find("the server tool \"/g/System/ucc.exe\" was not seen running within 60 seconds"),
              std::string::npos)
        << reason;
    // A loop would go on restarting a server that never comes: it is ended;
    // a single start may still be waiting for an answer in a window of Wine's.
    EXPECT_EQ(s.process->endedByWatch, loop ? 1 : 0);
    EXPECT_NE(reason.find(loop ? "The loop was ended." : "What was started keeps running"), std::string::npos)
        << reason;
  }
}

// A starter that cannot see the server tool's processes: as before, the start
// runs until its process ends with a failure.
TEST(StartWatch, WithoutSightingsTheStartRunsUntilItsProcessFails) {
  Start s(true, false);
  EXPECT_EQ(s.watch.Look(milliseconds(100)), StartState::Running);
  EXPECT_EQ(s.watch.Look(StartWatch::kGiveUp * 2), StartState::Running);
  s.process->end = ProcessEnd{1, 0};
  EXPECT_EQ(s.watch.Look(StartWatch::kGiveUp * 2), StartState::Failed);
  EXPECT_EQ(s.process->endedByWatch, 0);
}

}  // namespace
}  // namespace tarnhold
