// Moving a user's file or folder to a new place: what the new place holds is
// never replaced, and a move across file systems removes the old one only
// once the whole copy is in place.
#include "MoveWithoutReplacing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qen {
namespace {

namespace fs = std::filesystem;

TEST(MoveWithoutReplacing, MovesAFileOrAFolderAndNeverReplaces) {
  test::TempDir root;
  root.Write("old/Tarnhold.ini", "old");
  root.Write("old/backups/a/User-before-VORNA.ini", "first");
  root.Write("new/Tarnhold.ini", "new");
  FileError error;
  EXPECT_EQ(MoveWithoutReplacing(root.File("old/Tarnhold.ini"), root.File("new/Tarnhold.ini"), &error),
            MoveOutcome::NewPlaceWins);
  EXPECT_EQ(root.Read("old/Tarnhold.ini"), "old");
  EXPECT_EQ(root.Read("new/Tarnhold.ini"), "new");

  EXPECT_EQ(MoveWithoutReplacing(root.File("old/backups"), root.File("deep/er/backups"), &error),
            MoveOutcome::Moved);
  EXPECT_EQ(root.Read("deep/er/backups/a/User-before-VORNA.ini"), "first");
  EXPECT_FALSE(fs::exists(fs::path(root.File("old/backups"))));

  // An empty folder at the new place is still the user's: not replaced.
  root.Write("old/backups/b/User-before-VORNA.ini", "other");
  root.MakeDir("empty/backups");
  EXPECT_EQ(MoveWithoutReplacing(root.File("old/backups"), root.File("empty/backups"), &error),
            MoveOutcome::NewPlaceWins);
  EXPECT_EQ(root.Read("old/backups/b/User-before-VORNA.ini"), "other");

  EXPECT_EQ(MoveWithoutReplacing(root.File("old/missing"), root.File("new/missing"), &error),
            MoveOutcome::NothingToMove);
  EXPECT_FALSE(fs::exists(fs::path(root.File("new/missing"))));
}

#ifndef _WIN32

// /dev/shm is a file system of its own (tmpfs) on Linux: a rename from there
// into the temporary folder crosses file systems for real.
class OtherFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    if (fs::space("/dev/shm", ec).capacity == 0 || ec) GTEST_SKIP() << "no /dev/shm";
    shm = fs::path("/dev/shm") / ("qen-move-" + std::to_string(std::random_device()()));
    fs::create_directories(shm / "vorna" / "backups" / "g", ec);
    if (ec) GTEST_SKIP() << "cannot write /dev/shm";
    struct stat a {}, b {};
    if (stat("/dev/shm", &a) != 0 || stat(root.path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
      GTEST_SKIP() << "the temporary folder is on /dev/shm's file system";
    Write(shm / "vorna" / "VORNA.ini", "settings");
    Write(shm / "vorna" / "backups" / "g" / "User-before-VORNA.ini", "first");
  }
  void TearDown() override {
    std::error_code ec;
    if (!shm.empty()) fs::remove_all(shm, ec);
  }
  static void Write(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(WriteFileAtomic(p.string(), bytes)); }
  std::string Old(const std::string& name) const { return (shm / "vorna" / name).string(); }
  test::TempDir root;
  fs::path shm;
};

TEST_F(OtherFileSystem, CopiesWholeThenRemovesTheOld) {
  FileError error;
  EXPECT_EQ(MoveWithoutReplacing(Old("VORNA.ini"), root.File("config/vorna/VORNA.ini"), &error), MoveOutcome::Moved)
      << error.Describe();
  EXPECT_EQ(MoveWithoutReplacing(Old("backups"), root.File("state/vorna/backups"), &error), MoveOutcome::Moved)
      << error.Describe();
  EXPECT_EQ(root.Read("config/vorna/VORNA.ini"), "settings");
  EXPECT_EQ(root.Read("state/vorna/backups/g/User-before-VORNA.ini"), "first");
  EXPECT_FALSE(fs::exists(Old("VORNA.ini")));
  EXPECT_FALSE(fs::exists(Old("backups")));
  // No scratch copy is left beside the new places.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.File("state/vorna")), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(root.File("config/vorna")), fs::directory_iterator()), 1);
}

// A copy that cannot be made whole (a file in the old folder that cannot be
// read) leaves the old folder as it was and nothing at the new place.
TEST_F(OtherFileSystem, ACopyThatFailsLeavesTheOldWholeAndNothingNew) {
  Write(shm / "vorna" / "backups" / "g" / "User-2026-01-15_14-03-07.ini", "second");
  fs::permissions(shm / "vorna" / "backups" / "g" / "User-2026-01-15_14-03-07.ini", fs::perms::none);
  fs::permissions(root.path(), fs::perms::all);
  FileError error;
  const auto move = [&] { return MoveWithoutReplacing(Old("backups"), root.File("state/vorna/backups"), &error); };
  MoveOutcome outcome = MoveOutcome::Moved;
  if (geteuid() != 0) {
    outcome = move();
  } else {
    // Root reads every file: the copy is made as an ordinary user.
    fs::permissions(shm, fs::perms::all);
    for (const char* sub : {"vorna", "vorna/backups", "vorna/backups/g"}) fs::permissions(shm / sub, fs::perms::all);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(42);
      _exit(static_cast<int>(move()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 42) << "could not become an ordinary user";
    outcome = static_cast<MoveOutcome>(WEXITSTATUS(status));
  }
  EXPECT_EQ(outcome, MoveOutcome::Failed);
  EXPECT_TRUE(fs::exists(Old("backups/g/User-2026-01-15_14-03-07.ini")));
  fs::permissions(shm / "vorna" / "backups" / "g" / "User-2026-01-15_14-03-07.ini", fs::perms::owner_read);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Old("backups/g/User-before-VORNA.ini"), bytes));
  EXPECT_EQ(bytes, "first");
  EXPECT_FALSE(fs::exists(fs::path(root.File("state/vorna/backups"))));
  EXPECT_TRUE(!fs::exists(fs::path(root.File("state/vorna"))) || fs::is_empty(fs::path(root.File("state/vorna"))))
      << "no scratch copy is left";
}

#endif

}  // namespace
}  // namespace qen
