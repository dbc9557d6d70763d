/*
 * Checks which file names the arena and citadel lists take from the maps folder below a game
 * folder. The fixture fills a temporary folder with near misses, and the tests compare what comes
 * back, mostly as whole lists, so order counts too.
 */
#include "MapLists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace tarnhold {
namespace {

using Names = std::vector<std::string>;

class MapListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"arena2.qen", "Arena1.QEN", "arena3.qen.bak", "xarena4.qen", "battle2a.qen",
                             "Battle3b.qen", "battle4c.qen", "battle5d.qen", "battlez.qen", "battle2.qen",
                             "BATTLE2E.QEN", "battle.qen"}) {
      temp.Write(std::string("maps/") + name, "");
    }
    temp.MakeDir("maps/arena9.qen");  // a folder, not a map
  }
  qen::test::TempDir temp;
};

TEST_F(MapListsTest, ArenaListMatchesWithoutRegardToCaseAndKeepsStoredNames) {
  // The backup and the name with a letter before "arena" both hold the right text and must still
  // stay out.
  EXPECT_EQ(ListArenaMapNames(temp.path()), (Names{"Arena1.QEN", "arena2.qen"}));
}

// "battle" fills six characters, so in "battle2a.qen" the filter 2 meets the '2'. Filter 0 takes
// every battle map, even "battle.qen", whose seventh character is the dot. "battle5d.qen" is
// listed under 0, yet filter 5 gives nothing. The order ignores case: BATTLE2E follows battle2a,
// where plain byte order would put it first.
TEST_F(MapListsTest, CitadelFilterLooksAtTheSeventhCharacter) {
  struct Case {
    int filter;
    Names names;
  } cases[] = {
      {0, {"battle.qen", "battle2.qen", "battle2a.qen", "BATTLE2E.QEN", "Battle3b.qen", "battle4c.qen",
           "battle5d.qen", "battlez.qen"}},
      {2, {"battle2.qen", "battle2a.qen", "BATTLE2E.QEN"}},
      {3, {"Battle3b.qen"}},
      {4, {"battle4c.qen"}},
      {5, {}},
      {1, {}},
      {-1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListCitadelMapNames(temp.path(), c.filter), c.names) << "filter " << c.filter;
}

TEST_F(MapListsTest, FolderWithoutSeparatorOrMapsFolderLists) {
  std::string folder = temp.path();
  folder.pop_back();
  EXPECT_EQ(ListArenaMapNames(folder).size(), 2u);
  EXPECT_TRUE(ListArenaMapNames(temp.File("nothing-here/")).empty());
}

TEST_F(MapListsTest, EmptyFolderListsTheMapsBelowTheCurrentFolder) {
  const auto before = std::filesystem::current_path();
  // The current folder belongs to the whole process, so both lists are taken first and the old
  // folder is restored before anything is compared.
  std::filesystem::current_path(temp.path());
  const Names arena = ListArenaMapNames("");
  // A folder of blanks counts as empty.
  const Names citadel = ListCitadelMapNames("   ", 4);
  std::filesystem::current_path(before);
  EXPECT_EQ(arena, (Names{"Arena1.QEN", "arena2.qen"}));
  EXPECT_EQ(citadel, (Names{"battle4c.qen"}));
}

}  // namespace
}  // namespace tarnhold
