// Atomic file writes: all or nothing, permissions kept, reasons reported.
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "GamePaths.h"
#include "TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace qen {
namespace {

using V = std::vector<std::string>;

// Takes one file through contents of 7, 1, 0 and over 3 million bytes, so creating, shrinking,
// emptying and growing go through the same call, and a remnant of longer old content would show.
TEST(AtomicFile, CreatesAndReplacesWholeFiles) {
  test::TempDir dir;
  const std::string file = dir.File("a.dat");
  // The length 7 is given because a plain literal would end at its zero byte and leave just "one";
  // content must survive with zero bytes in it.
  ASSERT_TRUE(WriteFileAtomic(file, std::string("one\0two", 7)));
  EXPECT_EQ(dir.Read("a.dat"), std::string("one\0two", 7));
  ASSERT_TRUE(WriteFileAtomic(file, "x"));
  EXPECT_EQ(dir.Read("a.dat"), "x");
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  EXPECT_EQ(FileSize(file), 0);
  EXPECT_EQ(ListMatching(dir.path(), "*"), V{"a.dat"}) << "no temporary file left";

  // Starts non-empty, so reading the empty file has to clear the string and not merely append
  // nothing to it.
  std::string bytes = "stale";
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "");
  // 3 * 1048576 + 17 = 3145745 bytes: the odd 17 make sure that a last, partly filled block is
  // written and read too.
  const std::string big(3 * 1024 * 1024 + 17, 'q');
  ASSERT_TRUE(WriteFileAtomic(file, big));
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, big);
}

TEST(AtomicFile, FullDiskLeavesOldFileAndNoTemporary) {
  test::TempDir dir;
  dir.Write("a.dat", "old content");
  // All limits lie below the 100000 bytes to be written, so both writes must fail: at 0 before
  // anything is stored, at 70000 with most of it already out.
  for (long long failAfter : {0LL, 1LL, 4096LL, 70000LL}) {
    SetAtomicWriteFailAfterBytes(failAfter);
    FileError error;
    const bool ok = WriteFileAtomic(dir.File("a.dat"), std::string(100000, 'n'), &error);
    const bool okNew = WriteFileAtomic(dir.File("new.dat"), std::string(100000, 'n'));
    // Lifted before the checks, so that the limit cannot reach a later write.
    SetAtomicWriteFailAfterBytes(-1);
    EXPECT_FALSE(ok) << failAfter;
    EXPECT_FALSE(okNew) << failAfter;
    EXPECT_EQ(error.path, dir.File("a.dat"));
    EXPECT_EQ(error.reason, test::DiskFullText());
    EXPECT_EQ(dir.Read("a.dat"), "old content") << failAfter;
    EXPECT_EQ(ListMatching(dir.path(), "*"), V{"a.dat"}) << "no temporary file left after " << failAfter;
  }
  // The limit equals the length of "12345": exactly 5 bytes still pass, and a write fails only
  // when it needs more.
  SetAtomicWriteFailAfterBytes(5);
  EXPECT_TRUE(WriteFileAtomic(dir.File("a.dat"), "12345")) << "a write that fits succeeds";
  SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(dir.Read("a.dat"), "12345");
}

TEST(AtomicFile, FailsCleanlyOnFoldersAndMissingPlaces) {
  test::TempDir dir;
  dir.MakeDir("folder");
  dir.Write("plain", "p");
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {dir.File("folder"), "the target is a folder"},
      {dir.File("missing/a.dat"), "the folder does not exist"},
      {dir.File("plain/a.dat"), "a file stands where the folder should be"},
      {"", "no name"},
  };
  // The error must carry the path as the caller gave it, even the empty one, for which Describe()
  // starts with ": ".
  for (const auto& c : cases) {
    FileError error;
    EXPECT_FALSE(WriteFileAtomic(c.path, "data", &error)) << c.why;
    EXPECT_EQ(error.path, c.path) << c.why;
    EXPECT_FALSE(error.reason.empty()) << c.why;
    EXPECT_EQ(error.Describe(), c.path + ": " + error.reason);
  }
  EXPECT_TRUE(DirectoryExists(dir.File("folder")));
  EXPECT_EQ(dir.Read("plain"), "p");
  // The scratch folder also holds "folder", yet the expected list has "plain" alone: ListMatching
  // gives files, not folders.
  EXPECT_EQ(ListMatching(dir.path(), "*"), V{"plain"});
  EXPECT_EQ(ListMatching(dir.File("folder"), "*"), V{});
}

TEST(AtomicFile, ReadReportsMissingFilesAndFolders) {
  test::TempDir dir;
  dir.MakeDir("folder");
  std::string bytes = "stale";
  FileError error;
  EXPECT_FALSE(ReadWholeFile(dir.File("none"), bytes, &error));
  EXPECT_EQ(error.path, dir.File("none"));
  EXPECT_EQ(error.reason, std::strerror(ENOENT));
  EXPECT_EQ(bytes, "");
  // Reuses the error of the failed read above, so the old reason has to be overwritten.
  EXPECT_FALSE(ReadWholeFile(dir.File("folder"), bytes, &error));
  EXPECT_EQ(error.reason, std::strerror(EISDIR));
}

#ifndef _WIN32
// Masks off the file type bits of st_mode and keeps the permissions with the set-id and sticky
// bits. It uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(AtomicFile, KeepsPermissionsOfExistingFile) {
  test::TempDir dir;
  const std::string file = dir.File("a.dat");
  ASSERT_TRUE(WriteFileAtomic(file, "1"));
  // 0444 is the hard one: the file denies writing even to its owner, yet it must be replaced and
  // come out with 0444 again.
  for (unsigned mode : {0600u, 0640u, 0755u, 0444u}) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomic(file, "2", nullptr, AtomicWriteOptions{0777u})) << std::oct << mode;
    EXPECT_EQ(ModeOf(file), mode) << "options apply to new files only";
  }
}

TEST(AtomicFile, NewFilesGetUmaskDefaultOrGivenMode) {
  test::TempDir dir;
  // The umask belongs to the whole process, so the old one is kept and put back before the checks.
  // The default mode is 0666 less the mask: 022 gives 0644, 077 gives 0600.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(dir.File("default.dat"), "d"));
  ASSERT_TRUE(WriteFileAtomic(dir.File("given.dat"), "g", nullptr, AtomicWriteOptions{0600u}));
  ::umask(077);
  ASSERT_TRUE(WriteFileAtomic(dir.File("strict.dat"), "s"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir.File("default.dat")), 0644u);
  EXPECT_EQ(ModeOf(dir.File("given.dat")), 0600u);
  EXPECT_EQ(ModeOf(dir.File("strict.dat")), 0600u);
}

TEST(AtomicFile, WritesThroughSymbolicLink) {
  test::TempDir dir;
  dir.Write("real.dat", "old");
  // The link holds a relative target, which counts from the link's own folder and not from the
  // working directory.
  ASSERT_EQ(::symlink("real.dat", dir.File("link.dat").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomic(dir.File("link.dat"), "new"));
  EXPECT_EQ(dir.Read("real.dat"), "new");
  // lstat looks at the link itself, where stat would follow it; a plain file put in the link's
  // place would be noticed here.
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("link.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}
#endif

}  // namespace
}  // namespace qen
