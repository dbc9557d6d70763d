// A file's stamp, looked at while the game saves its file by renaming a new
// one over it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstdio>
#include <thread>

#include "AtomicFile.h"
#include "TempDir.h"
#include "model/FileStamp.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace vorna {
namespace {

// The game's save: its new file renamed over the old one, as the system
// itself does it (replacing the target).
bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
  const auto wide = [](const std::string& s) { return std::filesystem::path(std::u8string(s.begin(), s.end())).wstring(); };
  return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Each save is a new file renamed over the old one; a stamp tells every one
// of them from the one before (a new file, a new size or write time), and
// looking opens nothing of the file, so the game's rename is never refused.
TEST(FileStamp, TellsEverySaveByRenameAndNeverRefusesIt) {
  qen::test::TempDir dir;
  const std::string file = dir.File("User.ini");
  ASSERT_TRUE(qen::WriteFileAtomic(file, "version 0"));
  const FileStamp first = StampOf(file);
  ASSERT_TRUE(first.exists);
  EXPECT_EQ(first.size, 9);
  EXPECT_FALSE(StampOf(dir.File("Missing.ini")).exists);
  EXPECT_FALSE(StampOf(dir.path()).exists) << "a folder is no file";

  std::atomic<bool> done{false};
  std::atomic<int> saves{0}, refused{0};
  std::thread game([&] {
    const std::string temp = dir.File("User.ini.new");
    for (int n = 1; !done; ++n) {
      {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "version " << n;
      }
      ++(RenameOver(temp, file) ? saves : refused);
    }
  });
  FileStamp last = StampOf(file);
  int looks = 0;
  while (saves.load() < 500 && saves.load() + refused.load() < 1000) {
    const FileStamp now = StampOf(file);
    ++looks;
    if (now.exists) last = now;
  }
  done = true;
  game.join();
  EXPECT_EQ(refused.load(), 0) << "of " << saves.load() + refused.load() << " saves, during " << looks << " looks";

  // The last save, and one more of the same size, are told apart.
  std::string bytes;
  ASSERT_TRUE(qen::ReadWholeFile(file, bytes));
  const FileStamp before = StampOf(file);
  const std::string temp = dir.File("User.ini.new");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << std::string(bytes.size(), 'y');
  }
  ASSERT_TRUE(RenameOver(temp, file));
  const FileStamp after = StampOf(file);
  EXPECT_EQ(after.size, before.size);
  EXPECT_FALSE(SameVersion(after, before));
  EXPECT_TRUE(SameVersion(StampOf(file), after));
}

}  // namespace
}  // namespace vorna
