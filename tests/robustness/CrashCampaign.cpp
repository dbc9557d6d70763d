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
      << " torn; " << strays << " stray temporary files (at most " << maxStraysPerKill << " per kill)";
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

double RunUninterrupted(const std::string& program, const std::string& op, const std::string& folder) {
  CrashChild child(program, op, folder);
  EXPECT_TRUE(child.WaitForStart()) << op << ": the child ended before its write";
  const int status = child.Wait();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - child.started()).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << op << ": an uninterrupted write failed";
  return ms;
}

// The work folder: in memory where there is such a file system (a kill
// tests the order of the writer's steps, which does not depend on the disk,
// and the runs stay short), else in the temporary folder.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = "/dev/shm/qen-crash-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern.data()) != nullptr) {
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

  // Uninterrupted runs: the new state, and how long the write takes.
  std::vector<double> times;
  FolderState after;
  for (int i = 0; i < 5; ++i) {
    RestoreFolderState(work, before, ReadFolderState(work));
    times.push_back(RunUninterrupted(program, opName, work));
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

  // The kills: a schedule from 0 to 1.2 times the duration, then random
  // moments within the write until enough kills have landed.
  const int scheduled = minKills + minKills / 5;
  std::mt19937 rng(12345);
  // The strays of the last kills stay for the final write.
  const int keepStraysFrom = std::max(0, minKills - 16);
  RestoreFolderState(work, before, ReadFolderState(work));
  std::size_t straysBefore = 0;
  for (int i = 0; i < scheduled || (figures.kills < minKills && i < 4 * minKills); ++i) {
    const double delayMs = i < scheduled ? 1.2 * duration * i / (scheduled - 1)
                                         : std::uniform_real_distribution<double>(0, duration)(rng);
    CrashChild child(program, opName, work);
    if (!child.WaitForStart()) {
      ADD_FAILURE() << opName << ": the child ended before its write";
      break;
    }
    SleepUntil(child.started() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double, std::milli>(delayMs)));
    child.Kill();
    const int status = child.Wait();
    ++figures.attempts;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++figures.kills;
    else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << opName << ": a write failed by itself";

    const FolderState now = ReadFolderState(work);
    std::string why;
    switch (Judge(now, before, after, why)) {
      case Verdict::Old: ++figures.leftOld; break;
      case Verdict::New: ++figures.leftNew; break;
      case Verdict::Mixed: ++figures.leftMixed; break;
      case Verdict::Torn:
        if (figures.torn++ == 0) figures.firstTorn = "after " + std::to_string(delayMs) + " ms: " + why;
        break;
    }
    const int added = static_cast<int>(now.temporaries.size()) - static_cast<int>(straysBefore);
    figures.strays += std::max(0, added);
    figures.maxStraysPerKill = std::max(figures.maxStraysPerKill, added);
    if (figures.kills < keepStraysFrom) {
      RemoveTemporaries(work, now.temporaries);
      straysBefore = 0;
    } else {
      straysBefore = now.temporaries.size();
    }
    RestoreFolderState(work, before, now);
  }

  // A write among the strays of the last kills still gives the new state and
  // adds no stray of its own.
  const std::size_t straysLeft = straysBefore;
  RunUninterrupted(program, opName, work);
  const FolderState last = ReadFolderState(work);
  EXPECT_TRUE(last.SameContent(after)) << opName << ": the write after the kills gave other files: "
                                       << DescribeDifference(after, last);
  EXPECT_EQ(last.temporaries.size(), straysLeft) << opName << ": a finished write left a temporary file";
  return figures;
}

}  // namespace qen::robustness
