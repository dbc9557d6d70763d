#pragma once
// The installed game's own files in its System folder that the programs know
// by name. The programs read them; only the player's User.ini is ever
// written (by VORNA), and the rest never change.
namespace qen {

inline constexpr const char* kMainProfile = "qen.ini";         // copied to start a server profile
inline constexpr const char* kPlayerProfile = "User.ini";      // the player's settings
inline constexpr const char* kDefaultBindings = "DefUser.ini";  // the default key bindings
inline constexpr const char* kServerTool = "ucc.exe";

// The localisation files: these names with one of the extensions, which are
// tried in this order.
inline constexpr const char* kLanguageFileNames[] = {"velith", "qen"};
inline constexpr const char* kLanguageExts[] = {".int", ".est", ".det", ".itt"};

}  // namespace qen
