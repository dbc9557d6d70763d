#pragma once
// The map files of the game's Maps folder: Arena maps match arena*.qen,
// Citadel maps battle*.qen, where the seventh character of a battle map's name
// is the number of citadels it is made for.
#include <string>
#include <vector>

namespace tarnhold {

// Names (without folder, blanks trimmed) of the Arena maps below gameFolder,
// in listing order. An empty gameFolder lists the Maps folder below the
// current folder.
std::vector<std::string> ListArenaMapNames(const std::string& gameFolder);

// Citadel maps: filter 0 lists every battle map, 2, 3 or 4 only those for that
// many citadels, any other filter nothing.
std::vector<std::string> ListCitadelMapNames(const std::string& gameFolder, int filter);

// True when a battle map's name says it is made for n citadels.
bool CitadelMapMatches(const std::string& name, int filter);

}  // namespace tarnhold
