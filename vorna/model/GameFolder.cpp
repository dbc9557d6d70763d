/*
 * Builds paths in the game's and the program's folders, matching names in any case; without a
 * gQenPath each game lookup returns empty before searching.
 */
#include "model/GameFolder.h"

#include "GamePaths.h"
#include "model/GameFiles.h"

namespace vorna {

std::string GameFolder::SystemFile(std::string_view name) const {
  if (gQenPath.empty()) return {};  // no GameFolder: there are no game files
  // An empty name yields the System folder itself, which both Find methods search.
  if (name.empty()) return qen::ResolveNoCase(gQenPath, {kSystemFolder});
  return qen::ResolveNoCase(gQenPath, {kSystemFolder, std::string(name)});
}

std::string GameFolder::FindUserIni() const {
  if (gQenPath.empty()) return {};
  return qen::FindEntryNoCase(SystemFile({}), kUserIniProbe);
}

std::string GameFolder::OtherImagePath() const {
  return qen::ResolveNoCase(gAppPath, {kImagesFolder, kOtherImage});
}

std::string GameFolder::FindLanguageExt() const {
  if (gQenPath.empty()) return {};
  const std::string system = SystemFile({});
  // The order of kLanguageExts decides when the folder holds velith files for several languages.
  for (const char* ext : kLanguageExts)
    if (!qen::FindEntryNoCase(system, std::string("velith") + ext).empty()) return ext;
  return {};
}

}  // namespace vorna
