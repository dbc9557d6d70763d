// Paths below the game folder: case-insensitive look-ups and listings.
#include "GamePaths.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace qen {
namespace {

// Windows file systems hold one entry per name whatever its case: there,
// "maps" cannot stand beside "Maps".
#ifdef _WIN32
constexpr bool kOneEntryPerNameOfAnyCase = true;
#else
constexpr bool kOneEntryPerNameOfAnyCase = false;
#endif

TEST(GamePaths, SeparatorAndTrailingSeparator) {
#ifdef _WIN32
  EXPECT_EQ(PathSeparator(), '\\');
#else
  EXPECT_EQ(PathSeparator(), '/');
#endif
  // Built from PathSeparator(), so the expectations below hold on either platform.
  const std::string s(1, PathSeparator());
  EXPECT_EQ(WithTrailingSeparator(""), "");
  EXPECT_EQ(WithTrailingSeparator("games" + s + "qen"), "games" + s + "qen" + s);
  EXPECT_EQ(WithTrailingSeparator("qen" + s), "qen" + s);
  // A run of separators shrinks to one, but empty text stays empty: a separator added to it would
  // name the root folder.
  EXPECT_EQ(WithTrailingSeparator("qen" + s + s + s), "qen" + s);
  EXPECT_EQ(WithTrailingSeparator(s), s);
}

TEST(GamePaths, FindsEntriesWithoutRegardToCase) {
  test::TempDir dir;
  dir.MakeDir("System");
  dir.Write("System/user.INI", "x");
  dir.Write("Maps", "");  // a file named like a folder elsewhere
  if (!kOneEntryPerNameOfAnyCase) dir.Write("maps", "");
  dir.Write("\xC3\x89t\xC3\xA9.txt", "");  // Été.txt
  EXPECT_EQ(FindEntryNoCase(dir.path(), "system"), "System");
  EXPECT_EQ(FindEntryNoCase(dir.path(), "SYSTEM"), "System");
  EXPECT_EQ(FindEntryNoCase(dir.File("System"), "User.ini"), "user.INI");
  EXPECT_EQ(FindEntryNoCase(dir.path(), "Maps"), "Maps") << "an exact match wins";
  EXPECT_EQ(FindEntryNoCase(dir.path(), "maps"), kOneEntryPerNameOfAnyCase ? "Maps" : "maps") << "an exact match wins";
  // Neither "Maps" nor "maps" equals "MAPS"; 'M' (0x4D) comes before 'm' (0x6D), so "Maps" is the
  // answer even where both files exist.
  EXPECT_EQ(FindEntryNoCase(dir.path(), "MAPS"), "Maps") << "else the first by byte order";
  // Letters beyond ASCII are matched without case too: É (C3 89) and é (C3 A9) find each other,
  // and the result has the spelling on disk.
  EXPECT_EQ(FindEntryNoCase(dir.path(), "\xC3\xA9T\xC3\x89.TXT"), "\xC3\x89t\xC3\xA9.txt");
  EXPECT_EQ(FindEntryNoCase(dir.path(), "none"), "");
  // A missing folder gives the same empty answer as a missing entry.
  EXPECT_EQ(FindEntryNoCase(dir.File("missing"), "x"), "");
}

TEST(GamePaths, ResolvesComponentByComponent) {
  test::TempDir dir;
  dir.MakeDir("System");
  dir.Write("System/User.ini", "x");
  const std::string s(1, PathSeparator());
  const std::string root = dir.path();  // ends with a separator
  EXPECT_EQ(ResolveNoCase(root, {"system", "USER.INI"}), root + "System" + s + "User.ini");
  EXPECT_EQ(ResolveNoCase(root, {"SYSTEM", "temp.ini"}), root + "System" + s + "temp.ini")
      << "a new file keeps the given name in the existing folder";
  // Nothing called "Maps" exists here, so both components keep the given spelling. A result is
  // therefore no proof that the path exists.
  EXPECT_EQ(ResolveNoCase(root, {"Maps", "Arena.qen"}), root + "Maps" + s + "Arena.qen");
  // One component may hold separators itself; each of its parts is still looked up on its own.
  EXPECT_EQ(ResolveNoCase(root, {"system" + s + "user.ini"}), root + "System" + s + "User.ini");
  EXPECT_EQ(ResolveNoCase(root.substr(0, root.size() - 1), {"system"}), root + "System")
      << "a folder without trailing separator gets one";
}

TEST(GamePaths, ListsByPatternInCaseInsensitiveOrder) {
  test::TempDir dir;
  for (const char* name : {"arena2.qen", "Arena10.QEN", "ARENA1.qen", "battle2a.qen", "b.qen", "arena.txt",
                           "xarena3.qen"}) {
    dir.Write(name, "");
  }
  if (!kOneEntryPerNameOfAnyCase) dir.Write("arena1.QEN", "");
  // The name fits the patterns below, but it is a folder, and the listings hold files only.
  dir.MakeDir("arenaDir.qen");
  using V = std::vector<std::string>;
  // Where the file system holds both spellings of arena1, the second follows the first.
  auto withTwin = [](V names) {
    // Both spellings have the same upper-case form; 'A' (0x41) before 'a' (0x61) puts "arena1.QEN"
    // second, hence the insertion at index 1.
    if (!kOneEntryPerNameOfAnyCase) names.insert(names.begin() + 1, "arena1.QEN");
    return names;
  };
  // Digits are compared as characters, not as numbers: "Arena10" comes before "arena2" because '1'
  // is less than '2', and "ARENA1." before "Arena10" because '.' is less than '0'.
  EXPECT_EQ(ListMatching(dir.path(), "arena*.qen"), withTwin({"ARENA1.qen", "Arena10.QEN", "arena2.qen"}));
  EXPECT_EQ(ListMatching(dir.path(), "BATTLE2*.QEN"), (V{"battle2a.qen"}));
  EXPECT_EQ(ListMatching(dir.path(), "?.qen"), (V{"b.qen"}));
  // The '*' may stand for nothing, but '?' takes exactly one character, so "Arena10.QEN" and
  // "arena.txt" are both left out.
  EXPECT_EQ(ListMatching(dir.path(), "*arena?.*"), withTwin({"ARENA1.qen", "arena2.qen", "xarena3.qen"}));
  EXPECT_EQ(ListMatching(dir.path(), "*.*").size(), kOneEntryPerNameOfAnyCase ? 7u : 8u);
  EXPECT_EQ(ListMatching(dir.path(), "none*"), V{});
  EXPECT_EQ(ListMatching(dir.File("missing"), "*"), V{});
}

// Windows orders by the upper-case form: '_' (0x5F) comes after the letters,
// though in lower case it would come before them.
TEST(GamePaths, ListsInTheOrderWindowsLists) {
  test::TempDir dir;
  for (const char* name : {"arena_ruins.qen", "ArenaCanyon.qen", "arena[1].qen", "arenaZ.qen", "arena~.qen",
                           "Arena\xC3\xA9t\xC3\xA9.qen", "ARENA\xC3\x89TA.qen"}) {
    dir.Write(name, "");
  }
  using V = std::vector<std::string>;
  // After the common ARENA the upper-case forms go on with C, Z, '[' (0x5B), '_' (0x5F), '~'
  // (0x7E) and É. The last two names share ÉT and are told apart by A against É.
  EXPECT_EQ(ListMatching(dir.path(), "arena*.qen"),
            (V{"ArenaCanyon.qen", "arenaZ.qen", "arena[1].qen", "arena_ruins.qen", "arena~.qen",
               "ARENA\xC3\x89TA.qen", "Arena\xC3\xA9t\xC3\xA9.qen"}));
}

TEST(GamePaths, FileQueries) {
  test::TempDir dir;
  dir.Write("f.bin", "12345");
  dir.MakeDir("sub");
  EXPECT_TRUE(FileExists(dir.File("f.bin")));
  EXPECT_FALSE(FileExists(dir.File("sub")));
  EXPECT_FALSE(FileExists(dir.File("none")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(dir.File("sub")));
  EXPECT_FALSE(DirectoryExists(dir.File("f.bin")));
  EXPECT_EQ(FileSize(dir.File("f.bin")), 5);
  EXPECT_EQ(FileSize(dir.File("none")), -1);
  // A folder has no file size and gives -1, just as a missing file does; an empty file can thus be
  // told from both.
  EXPECT_EQ(FileSize(dir.File("sub")), -1);
  EXPECT_TRUE(RemoveFile(dir.File("f.bin")));
  EXPECT_FALSE(FileExists(dir.File("f.bin")));
  // The result tells whether the file is gone, not whether this call removed it.
  EXPECT_TRUE(RemoveFile(dir.File("f.bin"))) << "already gone";
}

TEST(GamePaths, ProgramFolderHoldsTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), PathSeparator());
  // This looks for the test program itself, so renaming the common_tests binary in the build
  // breaks the test.
  EXPECT_TRUE(FileExists(folder + "common_tests") || FileExists(folder + "common_tests.exe")) << folder;
}

}  // namespace
}  // namespace qen
