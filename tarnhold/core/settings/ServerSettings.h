#pragma once
// The one record that holds every server setting. The controls of the main
// window are views of it; their handlers update it.
#include <cstdint>
#include <string>

namespace tarnhold {

// The two multiplayer modes, one tab each.
enum class Mode { Arena, Citadel };

inline const char* ModeName(Mode mode) { return mode == Mode::Arena ? "Arena" : "Citadel"; }

// The two files a server start names: its profile (.ini) and its log.
enum class FileKind { Profile, Log };

// The server names a new installation starts with.
inline constexpr const char* kDefaultServerName = "Another Quendral Server";

struct ServerSettings {
  std::string AppFolder;          // where Tarnhold.ini lives, with a trailing separator
  bool LoadingCitadel = false;    // set only while a saved Citadel configuration is shown
  std::string GameFolder;         // the game's install folder
  std::int16_t TimeLimit = 0;
  std::int16_t PlayerCountLimit = 2;
  std::int16_t MaxClientFrameRate = 0;
  std::int16_t KillsToWin = 0;
  std::int16_t SealsToWin = 2;
  std::int16_t SealsPerCitadel = 1;
  std::int16_t MaxTeamSize = 1;
  std::int16_t NumberOfCitadels = 2;
  std::string ArenaMap;
  std::string CitadelMap;
  std::int16_t CycleLevels = 0;        // list index: 0 "False", 1 "True"
  std::int16_t AutoTeamSelection = 0;  // list index: 0 "False", 1 "True"
  std::string ArenaServerName = kDefaultServerName;
  std::string CitadelServerName = kDefaultServerName;
  std::string AdminPassword;
  std::string GamePassword;
  std::int16_t LoopServer = 0;  // the last-clicked "Loop Server?" box: 0 or 1
  std::string ArenaIniName = "Arena.ini";
  std::string CitadelIniName = "Citadel.ini";
  std::string CitadelLogName = "Citadel.log";
  std::string ArenaLogName = "Arena.log";

  // Every field except AppFolder and GameFolder back to its start-up default.
  void ResetToDefaults() {
    ServerSettings fresh;
    fresh.AppFolder = AppFolder;
    fresh.GameFolder = GameFolder;
    *this = fresh;
  }
  bool operator==(const ServerSettings&) const = default;
};

// The setting that holds a mode's profile or log file name.
inline std::string ServerSettings::*FileNameField(Mode mode, FileKind kind) {
  const bool arena = mode == Mode::Arena;
  if (kind == FileKind::Profile) return arena ? &ServerSettings::ArenaIniName : &ServerSettings::CitadelIniName;
  return arena ? &ServerSettings::ArenaLogName : &ServerSettings::CitadelLogName;
}

// The setting that holds a mode's map.
inline std::string ServerSettings::*MapField(Mode mode) {
  return mode == Mode::Arena ? &ServerSettings::ArenaMap : &ServerSettings::CitadelMap;
}

}  // namespace tarnhold
