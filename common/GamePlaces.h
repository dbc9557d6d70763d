#pragma once
// Where a Windows game usually lives on Linux, for the folder dialog's drive
// list: the drive_c of each Wine prefix ($WINEPREFIX, ~/.wine, ~/.wine-*,
// the per-game prefixes under ~/Games, the bottles of Bottles, native and
// Flatpak, and Steam's Proton prefixes under steamapps/compatdata/*/pfx), a
// game folder of Quendral's straight under ~/Games, and each Steam library's
// steamapps/common (the libraries listed in Steam's libraryfolders.vdf).
// Only these places are looked at; one that cannot be read is left out, and
// a candidate prefix without a drive_c is no prefix.
#include <string>
#include <vector>

namespace qen {

struct GamePlace {
  std::string name;    // readable: "Wine prefix ~/.wine (drive C:)"
  std::string folder;  // the folder itself, no trailing separator
  bool operator==(const GamePlace&) const = default;
};

// The platform's own variables the search starts from.
struct GamePlaceSources {
  std::string home;         // $HOME
  std::string winePrefix;   // $WINEPREFIX
  std::string xdgDataHome;  // $XDG_DATA_HOME
  static GamePlaceSources FromProcess();
};

// Wine prefixes first ($WINEPREFIX, ~/.wine, ~/.wine-* by name), then what
// ~/Games holds (by name: a prefix's drive_c, or the game folder itself),
// the bottles (by name, native before Flatpak), then each Steam library's
// common folder followed by its Proton prefixes; no folder twice.
std::vector<GamePlace> FindGamePlaces(const GamePlaceSources& sources);

// The library paths in the text of a libraryfolders.vdf (both the current
// form, with a "path" in each numbered block, and the older one, with the
// path as the numbered value itself).
std::vector<std::string> SteamLibraryPaths(const std::string& vdf);

// True when folder holds Quendral itself: a System folder with the main
// profile (names matched without regard to case).
bool HoldsQuendral(const std::string& folder);

// The "name" of an app manifest (appmanifest_<id>.acf), or empty.
std::string SteamAppName(const std::string& acf);

}  // namespace qen
