// The places the folder dialog offers for a game under Wine or Steam, found in
// a scratch home folder laid out as Wine and Steam leave it.
#include "GamePlaces.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace qen {
namespace {

namespace fs = std::filesystem;

// In the current form each numbered block holds a "path"; in the older one the numbered key holds
// the path itself. Numbers elsewhere, such as the app "228980" inside "apps", must not be taken
// for libraries.
TEST(GamePlaces, ReadsLibraryPathsInBothFormsOfTheLibraryList) {
  const std::string current =
      "\"libraryfolders\"\n{\n"
      "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/ann/.local/share/Steam\"\n\t\t\"label\"\t\t\"\"\n"
      "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"123\"\n\t\t}\n\t}\n"
      "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/Steam \\\"Lib\\\"\"\n\t}\n}\n";
  // The escaped quotes around Lib come back as plain quotes.
  EXPECT_EQ(SteamLibraryPaths(current),
            (std::vector<std::string>{"/home/ann/.local/share/Steam", "/mnt/games/Steam \"Lib\""}));
  const std::string older =
      "// written by an older client\n\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
      "\t\"ContentStatsID\"\t\t\"-42\"\n\t\"1\"\t\t\"/media/disk/SteamLibrary\"\n}\n";
  // The comment line at the top is skipped, and the two keys that are not numbers give no path
  // although they have text values.
  EXPECT_EQ(SteamLibraryPaths(older), std::vector<std::string>{"/media/disk/SteamLibrary"});
  EXPECT_TRUE(SteamLibraryPaths("").empty());
  EXPECT_TRUE(SteamLibraryPaths("\"libraryfolders\" { \"0\" { \"path\" ").empty()) << "a cut file gives nothing";
  EXPECT_EQ(SteamAppName("\"AppState\"\n{\n\t\"appid\"\t\t\"4242\"\n\t\"name\"\t\t\"Quendral\"\n}\n"), "Quendral");
  // Only a name directly below AppState counts; one in a nested block does not.
  EXPECT_EQ(SteamAppName("\"AppState\" { \"UserConfig\" { \"name\" \"inner\" } }"), "");
}

#ifndef _WIN32

// One scratch layout for several tests: a Wine prefix in the home folder, another outside it,
// Steam's own folder, and a second library with Proton prefixes. The tests change it by removing
// or moving parts.
class GamePlacesHome : public ::testing::Test {
 protected:
  void SetUp() override {
    root.MakeDir("home/.wine/drive_c");
    root.MakeDir("games/prefix-a/drive_c");
    root.MakeDir("home/.local/share/Steam/steamapps/common");
    fs::create_directories(root.File("home/.steam"));
    // The link makes the same Steam folder reachable by a second path, and the expected list still
    // names it once. Its target is relative to home/.steam, the folder that holds the link.
    fs::create_directory_symlink("../.local/share/Steam", root.File("home/.steam/steam"));
    root.MakeDir("mnt/lib2/steamapps/common");
    root.MakeDir("mnt/lib2/steamapps/compatdata/12345/pfx/drive_c");
    root.MakeDir("mnt/lib2/steamapps/compatdata/999/pfx/drive_c");
    root.MakeDir("mnt/lib2/steamapps/compatdata/777");              // no prefix made yet
    root.MakeDir("mnt/lib2/steamapps/compatdata/shadercache/pfx/drive_c");  // not an app
    root.Write("mnt/lib2/steamapps/appmanifest_12345.acf", "\"AppState\"\n{\n\t\"name\"\t\t\"Quendral\"\n}\n");
    // Library 0 is Steam's own folder, so it can be found both as such and through this list.
    // Library 2 names a folder that does not exist and must give no place.
    root.Write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + root.File("home/.local/share/Steam") +
                   "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + root.File("mnt/lib2") +
                   "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" + root.File("mnt/unplugged") + "\"\n\t}\n}\n");
  }
  // The fields are the home folder, the Wine prefix and the XDG data folder; the last stays empty
  // here, so Steam is looked for below the home folder.
  GamePlaceSources Sources() const { return {root.File("home"), root.File("games/prefix-a"), ""}; }
  // GoogleTest makes a new fixture object for each test, so a test may delete or rename folders
  // here without disturbing the others.
  qen::test::TempDir root;
};

TEST_F(GamePlacesHome, OffersEachPrefixAndLibraryOnceUnderAReadableName) {
  // The order is part of the check: the given prefix, ~/.wine, the libraries, then the Proton
  // prefixes. App 12345 takes its name from its manifest; 999 has none and is shown by its number.
  // Folders 777 (no pfx) and shadercache (not a number) are missing on purpose.
  const std::vector<GamePlace> expected = {
      {"Wine prefix " + root.File("games/prefix-a") + " (drive C:)", root.File("games/prefix-a/drive_c")},
      {"Wine prefix ~/.wine (drive C:)", root.File("home/.wine/drive_c")},
      {"Steam library ~/.local/share/Steam (steamapps/common)", root.File("home/.local/share/Steam/steamapps/common")},
      {"Steam library " + root.File("mnt/lib2") + " (steamapps/common)", root.File("mnt/lib2/steamapps/common")},
      {"Proton prefix of Quendral (drive C:)", root.File("mnt/lib2/steamapps/compatdata/12345/pfx/drive_c")},
      {"Proton prefix of Steam app 999 (drive C:)", root.File("mnt/lib2/steamapps/compatdata/999/pfx/drive_c")},
  };
  EXPECT_EQ(FindGamePlaces(Sources()), expected);
}

TEST_F(GamePlacesHome, LeavesOutWhatIsNotThere) {
  GamePlaceSources s = Sources();
  s.winePrefix = "relative/prefix";  // not a usable WINEPREFIX
  fs::remove_all(root.File("home/.wine"));
  fs::remove_all(root.File("home/.local/share/Steam/steamapps/common"));
  // With the list unreadable, nothing leads to mnt/lib2 any more, though its folders are still on
  // disk.
  root.Write("home/.local/share/Steam/steamapps/libraryfolders.vdf", "garbage { \"");
  EXPECT_TRUE(FindGamePlaces(s).empty());
  EXPECT_TRUE(FindGamePlaces(GamePlaceSources{}).empty()) << "no home: nothing to look at";
}

// The prefixes other front ends make, and a game kept under ~/Games: each
// offered where it holds a drive_c or Quendral itself, nothing else.
TEST(GamePlaces, FindsPrefixesOfOtherFrontEndsAndGamesUnderGames) {
  test::TempDir root;
  root.MakeDir("home/.wine-quendral/drive_c");
  root.MakeDir("home/.wine-broken");                  // no drive_c: no prefix
  root.Write("home/.wine-file", "a file");
  root.MakeDir("home/Games/quendral-wine/drive_c");   // a prefix per game
  // The lower-case folder and upper-case file name still mark ~/Games/Quendral as the game, while
  // Half below has a System folder but no profile in it.
  root.Write("home/Games/Quendral/system/QEN.INI", "");  // the game itself, any case
  root.Write("home/Games/Notes/readme.txt", "");       // neither
  root.MakeDir("home/Games/Half/System");              // a System folder without the game
  root.MakeDir("home/.local/share/bottles/bottles/Quendral/drive_c");
  root.MakeDir("home/.local/share/bottles/bottles/Empty");
  root.MakeDir("home/.var/app/com.usebottles.bottles/data/bottles/bottles/Games/drive_c");
  const std::vector<GamePlace> expected = {
      {"Wine prefix ~/.wine-quendral (drive C:)", root.File("home/.wine-quendral/drive_c")},
      {"Quendral ~/Games/Quendral", root.File("home/Games/Quendral")},
      {"Wine prefix ~/Games/quendral-wine (drive C:)", root.File("home/Games/quendral-wine/drive_c")},
      {"Bottles bottle Quendral (drive C:)", root.File("home/.local/share/bottles/bottles/Quendral/drive_c")},
      {"Bottles (Flatpak) bottle Games (drive C:)",
       root.File("home/.var/app/com.usebottles.bottles/data/bottles/bottles/Games/drive_c")},
  };
  EXPECT_EQ(FindGamePlaces({root.File("home"), "", ""}), expected);

  // Bottles follows XDG_DATA_HOME.
  root.MakeDir("data/bottles/bottles/Moved/drive_c");
  // The count stays at five: the bottle in the data folder takes the place of the one below
  // ~/.local/share.
  const auto moved = FindGamePlaces({root.File("home"), "", root.File("data")});
  // An ASSERT, since the next line would index past the end of a shorter list.
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[3], (GamePlace{"Bottles bottle Moved (drive C:)", root.File("data/bottles/bottles/Moved/drive_c")}));
}

TEST(GamePlaces, TellsAGameFolderByItsSystemFolderAndMainProfile) {
  test::TempDir root;
  root.Write("a/System/qen.ini", "");
  root.Write("b/SYSTEM/Qen.Ini", "");
  root.MakeDir("c/System/qen.ini");  // a folder of that name
  root.Write("d/qen.ini", "");
  EXPECT_TRUE(HoldsQuendral(root.File("a")));
  // A trailing separator on the folder makes no difference.
  EXPECT_TRUE(HoldsQuendral(root.File("b/")));
  EXPECT_FALSE(HoldsQuendral(root.File("c")));
  EXPECT_FALSE(HoldsQuendral(root.File("d")));
  EXPECT_FALSE(HoldsQuendral(root.File("missing")));
}

TEST_F(GamePlacesHome, XdgDataHomeMovesSteamsFolder) {
  root.MakeDir("data");
  // The library list moves along and still gives Steam's old path, which no longer exists. The
  // folder must therefore be found through xdgDataHome.
  fs::rename(root.File("home/.local/share/Steam"), root.File("data/Steam"));
  // The link would now point at nothing; this removes the link itself.
  fs::remove(root.File("home/.steam/steam"));
  GamePlaceSources s = Sources();
  // Without a given prefix ~/.wine comes first, which puts Steam's own library at index 1 below.
  s.winePrefix.clear();
  s.xdgDataHome = root.File("data");
  const auto places = FindGamePlaces(s);
  ASSERT_GE(places.size(), 3u);
  EXPECT_EQ(places[1].folder, root.File("data/Steam/steamapps/common"));
}

#endif

}  // namespace
}  // namespace qen
