#include "ServerProfile.h"

#include "Cp1252.h"
#include "OneLine.h"
#include "GamePaths.h"
#include "ProfileFile.h"

namespace tarnhold {
namespace {

std::string TrueFalse(std::int16_t listIndex) { return listIndex != 0 ? "True" : "False"; }
std::string Decimal(std::int16_t n) { return std::to_string(n); }

std::vector<ProfileWrite> SharedWrites(const ServerSettings& s, const std::string& serverName,
                                       const std::string& gameSection) {
  return {
      {"Engine.GameReplicationInfo", "ServerName", serverName},
      {gameSection, "FragLimit", Decimal(s.KillsToWin)},
      {gameSection, "TimeLimit", Decimal(s.TimeLimit)},
      {gameSection, "bChangeLevels", TrueFalse(s.CycleLevels)},
      {"Engine.GameInfo", "MaxPlayers", Decimal(s.PlayerCountLimit)},
      {"WinDrv.WindowsClient", "MinDesiredFrameRate", Decimal(s.MaxClientFrameRate)},
      {"Engine.GameInfo", "AdminPassword", s.AdminPassword},
      {"Engine.GameInfo", "GamePassword", s.GamePassword},
  };
}

}  // namespace

std::vector<ProfileWrite> ArenaProfileWrites(const ServerSettings& s) {
  return SharedWrites(s, s.ArenaServerName, "QEN.giMPArena");
}

std::vector<ProfileWrite> CitadelProfileWrites(const ServerSettings& s) {
  std::vector<ProfileWrite> w = SharedWrites(s, s.CitadelServerName, "QEN.giMPBattle");
  w.push_back({"QEN.menuStartBattleServer", "NumCitadels", Decimal(s.NumberOfCitadels)});
  w.push_back({"QEN.CitadelGameReplicationInfo", "SealGoal", Decimal(s.SealsToWin)});
  w.push_back({"QEN.giMPBattle", "SealBudget", Decimal(s.SealsPerCitadel)});
  w.push_back({"QEN.giMPBattle", "bAutoTeamSelect", TrueFalse(s.AutoTeamSelection)});
  w.push_back({"QEN.giMPBattle", "MaxTeamSize", Decimal(s.MaxTeamSize)});
  return w;
}

std::string SystemFile(const std::string& systemFolder, const std::string& name) {
  return qen::ResolveNoCase(systemFolder, {name});
}

ProfileResult WriteServerProfile(const std::string& systemFolder, const std::string& profileName,
                                 const std::vector<ProfileWrite>& writes, qen::FileError* error) {
  const std::string profilePath = SystemFile(systemFolder, profileName);
  qen::ProfileDocument doc;
  if (qen::FileExists(profilePath)) {
    if (!doc.Load(profilePath, error)) return ProfileResult::ReadFailed;
  } else {
    // SeedNewProfile: a new profile starts as the game's main profile. The
    // copy and the writes reach the disk together, so a failed write leaves
    // no half-made profile behind.
    const std::string mainProfile = SystemFile(systemFolder, "qen.ini");
    if (!qen::FileExists(mainProfile)) {
      if (error) *error = {mainProfile, "No such file or directory"};
      return ProfileResult::NoMainProfile;
    }
    std::string bytes;
    if (!qen::ReadWholeFile(mainProfile, bytes, error)) return ProfileResult::ReadFailed;
    doc.LoadBytes(bytes);
  }
  for (const ProfileWrite& w : writes) doc.Write(w.section, w.key, qen::Utf8ToCp1252Lossy(qen::FirstLine(w.value)));
  if (!doc.Save(profilePath, error)) return ProfileResult::WriteFailed;
  return ProfileResult::Written;
}

}  // namespace tarnhold
