#include "CrashCampaign.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ChildProcess.h"
#include "CrashOps.h"
#include "FolderState.h"
#include "TempDir.h"

namespace qen::robustness {

std::string CrashFigures::Summary() const {
  std::ostringstream out;
  out << "write takes " << durationMs << " ms; " << kills << " kills in " << attempts << " attempts: " << leftOld
      << " left the old files, " << leftNew << " the new files, " << leftMixed << " a mix of whole files, " << torn
      << " torn; " << inFlight << " caught a temporary file being written; " << strays
      << " stray temporary files (at most " << maxStraysPerKill << " per kill), " << straysAtEnd
      << " present during the final write";
  return out.str();
}

namespace {

using Clock = std::chrono::steady_clock;

// A file-by-file verdict on the state a kill left.
enum class Verdict { Old, New, Mixed, Torn };

Verdict Judge(const FolderState& now, const FolderState& before, const FolderState& after, std::string& why) {
  bool allOld = true, allNew = true;
  std::set<std::string> names;
  for (const auto& [rel, bytes] : before.files) names.insert(rel);
  for (const auto& [rel, bytes] : after.files) names.insert(rel);
  for (const auto& [rel, bytes] : now.files) names.insert(rel);
  for (const std::string& rel : names) {
    const auto n = now.files.find(rel), b = before.files.find(rel), a = after.files.find(rel);
    const bool present = n != now.files.end();
    const bool asOld = present ? (b != before.files.end() && b->second == n->second) : b == before.files.end();
    const bool asNew = present ? (a != after.files.end() && a->second == n->second) : a == after.files.end();
    if (!asOld && !asNew) {
      why = rel + (present ? " holds " + std::to_string(n->second.size()) + " bytes, neither old nor new" : " is missing");
      return Verdict::Torn;
    }
    allOld = allOld && asOld;
    allNew = allNew && asNew;
  }
  if (allOld) return Verdict::Old;
  if (allNew) return Verdict::New;
  return Verdict::Mixed;
}

double RunUninterrupted(CrashServer& server, const std::string& op) {
  const bool began = server.Begin();
  EXPECT_TRUE(began) << op << ": the write did not begin";
  if (!began) return 0;
  const int status = server.Finish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - server.started()).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << op << ": an uninterrupted write failed";
  return ms;
}

// The work folder, below the system's temporary folder: on a disk the
// writer's flushes take time, which widens the moments in which a kill finds
// the new content half written. QEN_CRASH_DIR names another base folder
// (for example one in memory).
class WorkFolder {
 public:
  WorkFolder() {
    const char* base = std::getenv("QEN_CRASH_DIR");
    if (base != nullptr && *base != '\0') {
      std::string pattern = std::string(base) + "/qen-crash-XXXXXX";
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder in " + std::string(base));
      path_ = pattern + "/";
    } else {
      fallback_ = std::make_unique<qen::test::TempDir>();
      path_ = fallback_->path();
    }
  }
  ~WorkFolder() {
    std::error_code ec;
    if (!fallback_) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<qen::test::TempDir> fallback_;
};

void RemoveTemporaries(const std::string& folder, const std::vector<std::string>& temps) {
  for (const std::string& rel : temps) std::filesystem::remove(std::filesystem::path(folder) / rel);
}

}  // namespace

CrashFigures RunCrashCampaign(const std::string& opName, int minKills) {
  CrashFigures figures;
  const auto op = MakeCrashOp(opName);
  if (!op) {
    ADD_FAILURE() << "no operation " << opName;
    return figures;
  }
  const std::string program = QEN_CRASH_CHILD;
  WorkFolder root;
  const std::string work = root.path() + "work/";
  std::filesystem::create_directories(work);
  op->Setup(work);
  const FolderState before = ReadFolderState(work);
  CrashServer server(program, opName, work);

  // Uninterrupted runs: the new state, and how long the write takes.
  std::vector<double> times;
  FolderState after;
  for (int i = 0; i < 5; ++i) {
    RestoreFolderState(work, before, ReadFolderState(work));
    times.push_back(RunUninterrupted(server, opName));
    const FolderState state = ReadFolderState(work);
    EXPECT_TRUE(state.temporaries.empty()) << opName << ": a finished write left a temporary file";
    if (i == 0) after = state;
    EXPECT_TRUE(state.SameContent(after)) << opName << ": two uninterrupted writes differ: "
                                          << DescribeDifference(after, state);
  }
  EXPECT_FALSE(after.SameContent(before)) << opName << ": the write changes nothing, so a kill proves nothing";
  std::sort(times.begin(), times.end());
  const double duration = times[times.size() / 2];
  figures.durationMs = duration;

  // One kill after delayMs; the strays it leaves stay when keepStrays.
  RestoreFolderState(work, before, ReadFolderState(work));
  std::size_t straysBefore = 0;
  struct Landing {
    double delayMs;
    Verdict verdict;
    bool inFlight;
  };
  std::vector<Landing> landings;
  auto attempt = [&](double delayMs, bool keepStrays) {
    if (!server.Begin()) {
      ADD_FAILURE() << opName << ": the write did not begin";
      return false;
    }
    SleepUntil(server.started() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double, std::milli>(delayMs)));
    server.Kill();
    const int status = server.Finish();
    ++figures.attempts;
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (killed) ++figures.kills;
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << opName << ": a write failed by itself";

    const FolderState now = ReadFolderState(work);
    std::string why;
    const Verdict verdict = Judge(now, before, after, why);
    switch (verdict) {
      case Verdict::Old: ++figures.leftOld; break;
      case Verdict::New: ++figures.leftNew; break;
      case Verdict::Mixed: ++figures.leftMixed; break;
      case Verdict::Torn:
        if (figures.torn++ == 0) figures.firstTorn = "after " + std::to_string(delayMs) + " ms: " + why;
        break;
    }
    const int added = static_cast<int>(now.temporaries.size()) - static_cast<int>(straysBefore);
    if (killed && added > 0) ++figures.inFlight;
    figures.strays += std::max(0, added);
    figures.maxStraysPerKill = std::max(figures.maxStraysPerKill, added);
    if (killed) landings.push_back({delayMs, verdict, added > 0});
    if (keepStrays) {
      straysBefore = now.temporaries.size();
    } else {
      RemoveTemporaries(work, now.temporaries);
      straysBefore = 0;
    }
    RestoreFolderState(work, before, now);
    return true;
  };

  // 1. Moments spread from the start of the write to 1.2 times its duration.
  const int scheduled = minKills;
  for (int i = 0; i < scheduled; ++i)
    if (!attempt(1.2 * duration * i / (scheduled - 1), false)) return figures;

  // 2. A closer look where the new content is written: around the kills
  // that caught a temporary file, else around the moment that best splits
  // the kills that left the old files from those that did not.
  double from = 0, to = 0;
  const double margin = 0.05 * duration;
  double firstInFlight = -1, lastInFlight = -1;
  for (const Landing& l : landings) {
    if (!l.inFlight) continue;
    if (firstInFlight < 0) firstInFlight = l.delayMs;
    lastInFlight = l.delayMs;
  }
  if (firstInFlight >= 0) {
    from = firstInFlight - margin;
    to = lastInFlight + margin;
  } else {
    // landings are in order of delay: count the misplaced ones per split.
    int notOldBefore = 0;
    int oldAfter = 0;
    for (const Landing& l : landings) oldAfter += l.verdict == Verdict::Old;
    int best = oldAfter;
    double split = 0;
    for (const Landing& l : landings) {
      if (l.verdict == Verdict::Old) --oldAfter;
      else ++notOldBefore;
      if (notOldBefore + oldAfter < best) {
        best = notOldBefore + oldAfter;
        split = l.delayMs;
      }
    }
    from = split - 2 * margin;
    to = split + 2 * margin;
  }
  from = std::max(0.0, from);
  const int focused = minKills / 4;
  for (int i = 0; i < focused; ++i)
    if (!attempt(from + (to - from) * i / (focused - 1), i >= focused - 16)) return figures;

  // 3. Random moments within the write until enough kills have landed. On a
  // busy machine the timed runs can take longer than the later writes: the
  // moments are drawn up to the latest one a kill has landed at so far.
  double landedUpTo = 0;
  for (const Landing& l : landings) landedUpTo = std::max(landedUpTo, l.delayMs);
  const double randomUpTo = landedUpTo > 0 ? std::min(duration, landedUpTo) : duration;
  std::mt19937 rng(12345);
  for (int i = 0; figures.kills < minKills && i < 4 * minKills; ++i)
    if (!attempt(std::uniform_real_distribution<double>(0, randomUpTo)(rng), true)) return figures;

  // A write among the strays of the last kills still gives the new state and
  // adds no stray of its own.
  figures.straysAtEnd = static_cast<int>(straysBefore);
  const std::size_t straysLeft = straysBefore;
  RunUninterrupted(server, opName);
  const FolderState last = ReadFolderState(work);
  EXPECT_TRUE(last.SameContent(after)) << opName << ": the write after the kills gave other files: "
                                       << DescribeDifference(after, last);
  EXPECT_EQ(last.temporaries.size(), straysLeft) << opName << ": a finished write left a temporary file";
  return figures;
}

}  // namespace qen::robustness
