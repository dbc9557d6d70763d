#include "MapLists.h"

#include "FixedText.h"
#include "GamePaths.h"

namespace tarnhold {
namespace {

std::vector<std::string> ListMaps(const std::string& gameFolder, const char* pattern) {
  // An empty game folder leaves the Maps folder below the current folder.
  const std::string folder = qen::TrimBlanks(gameFolder);
  const std::string maps = qen::ResolveNoCase(folder.empty() ? folder : qen::WithTrailingSeparator(folder), {"Maps"});
  std::vector<std::string> names;
  for (const std::string& name : qen::ListMatching(maps, pattern)) names.push_back(qen::TrimBlanks(name));
  return names;
}

}  // namespace

std::vector<std::string> ListArenaMapNames(const std::string& gameFolder) {
  return ListMaps(gameFolder, "arena*.qen");
}

bool CitadelMapMatches(const std::string& name, int filter) {
  if (filter == 0) return true;
  if (filter < 2 || filter > 4) return false;
  return name.size() > 6 && name[6] == static_cast<char>('0' + filter);
}

std::vector<std::string> ListCitadelMapNames(const std::string& gameFolder, int filter) {
  std::vector<std::string> names;
  for (std::string& name : ListMaps(gameFolder, "battle*.qen")) {
    if (CitadelMapMatches(name, filter)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace tarnhold
