/*
 * Converts the settings to a fixed-length record for each mode and back again, working on bytes in
 * memory only. An encoder starts from a record of blanks and puts each field at its offset in the
 * mode's layout; the decoder reads the same places into a ServerSettings that already exists, so
 * settings the layout does not carry keep their values. The two directions must stay in step: a
 * field written by one and not read by the other is lost on loading. ReplaceFirstRecord then puts
 * an encoded record at the front of a file's bytes.
 */
#include "ConfigRecords.h"

#include "FixedRecords.h"
#include "FixedText.h"
#include "SettingsPath.h"

namespace tarnhold {
namespace {

std::string Trimmed(const std::string& s) { return qen::TrimBlanks(s); }

// Padding cannot be told from blanks that belonged to the text, so both go: "Arena.ini" in its
// 255-byte field comes back as nine characters.
std::string TextAt(std::string_view r, std::size_t offset, std::size_t width) {
  return qen::TrimBlanks(qen::GetText(r, offset, width));
}

}  // namespace

std::string EncodeArenaRecord(const ServerSettings& s) {
  namespace f = arena_record;
  // The fields follow each other without gaps, the last integer filling bytes 1130 and 1131, so a
  // changed width moves every later offset and the record length.
  std::string r(kArenaRecordLength, ' ');
  // Paired with PathFromSettings in the decoder; changing the form on one side alone would make
  // saved folders load wrongly.
  qen::PutText(r, f::GameFolder, f::GameFolderWidth, qen::PathForSettings(Trimmed(s.GameFolder)));
  qen::PutInt16LE(r, f::TimeLimit, s.TimeLimit);
  qen::PutInt16LE(r, f::PlayerCountLimit, s.PlayerCountLimit);
  qen::PutInt16LE(r, f::MaxClientFrameRate, s.MaxClientFrameRate);
  qen::PutInt16LE(r, f::KillsToWin, s.KillsToWin);
  qen::PutText(r, f::Map, f::MapWidth, Trimmed(s.ArenaMap));
  qen::PutInt16LE(r, f::CycleLevels, s.CycleLevels);
  qen::PutText(r, f::ServerName, f::ServerNameWidth, Trimmed(s.ArenaServerName));
  qen::PutText(r, f::AdminPassword, f::PasswordWidth, Trimmed(s.AdminPassword));
  qen::PutText(r, f::GamePassword, f::PasswordWidth, Trimmed(s.GamePassword));
  qen::PutText(r, f::IniName, f::NameWidth, Trimmed(s.ArenaIniName));
  qen::PutText(r, f::LogName, f::NameWidth, Trimmed(s.ArenaLogName));
  qen::PutInt16LE(r, f::LoopServer, s.LoopServer);
  return r;
}

std::string EncodeCitadelRecord(const ServerSettings& s) {
  namespace f = citadel_record;
  // Five more 16-bit integers than the Arena record: 1132 + 5 * 2 = 1142. The layouts part at
  // offset 263, so a record must be decoded by its own mode's function.
  std::string r(kCitadelRecordLength, ' ');
  qen::PutText(r, f::GameFolder, f::GameFolderWidth, qen::PathForSettings(Trimmed(s.GameFolder)));
  qen::PutInt16LE(r, f::TimeLimit, s.TimeLimit);
  qen::PutInt16LE(r, f::PlayerCountLimit, s.PlayerCountLimit);
  qen::PutInt16LE(r, f::MaxClientFrameRate, s.MaxClientFrameRate);
  qen::PutInt16LE(r, f::KillsToWin, s.KillsToWin);
  qen::PutInt16LE(r, f::SealsToWin, s.SealsToWin);
  qen::PutInt16LE(r, f::SealsPerCitadel, s.SealsPerCitadel);
  qen::PutInt16LE(r, f::MaxTeamSize, s.MaxTeamSize);
  qen::PutInt16LE(r, f::NumberOfCitadels, s.NumberOfCitadels);
  // Written as it is held, without Trimmed, to match DecodeCitadelRecord, which keeps this text as
  // stored.
  qen::PutText(r, f::Map, f::MapWidth, s.CitadelMap);
  qen::PutInt16LE(r, f::AutoTeamSelection, s.AutoTeamSelection);
  qen::PutInt16LE(r, f::CycleLevels, s.CycleLevels);
  qen::PutText(r, f::ServerName, f::ServerNameWidth, Trimmed(s.CitadelServerName));
  qen::PutText(r, f::AdminPassword, f::PasswordWidth, Trimmed(s.AdminPassword));
  qen::PutText(r, f::GamePassword, f::PasswordWidth, Trimmed(s.GamePassword));
  qen::PutText(r, f::IniName, f::NameWidth, Trimmed(s.CitadelIniName));
  qen::PutText(r, f::LogName, f::NameWidth, Trimmed(s.CitadelLogName));
  qen::PutInt16LE(r, f::LoopServer, s.LoopServer);
  return r;
}

// Integers arrive as stored, anywhere in the 16-bit range, so the caller has to bring them into
// their limits.
void DecodeArenaRecord(std::string_view r, ServerSettings& s) {
  namespace f = arena_record;
  // The inner trim takes the padding off before the path is converted, the outer one any blanks
  // then left at its ends.
  s.GameFolder = qen::TrimBlanks(qen::PathFromSettings(TextAt(r, f::GameFolder, f::GameFolderWidth)));
  s.TimeLimit = qen::GetInt16LE(r, f::TimeLimit);
  s.PlayerCountLimit = qen::GetInt16LE(r, f::PlayerCountLimit);
  s.MaxClientFrameRate = qen::GetInt16LE(r, f::MaxClientFrameRate);
  s.KillsToWin = qen::GetInt16LE(r, f::KillsToWin);
  s.ArenaMap = TextAt(r, f::Map, f::MapWidth);
  s.CycleLevels = qen::GetInt16LE(r, f::CycleLevels);
  s.ArenaServerName = TextAt(r, f::ServerName, f::ServerNameWidth);
  s.AdminPassword = TextAt(r, f::AdminPassword, f::PasswordWidth);
  s.GamePassword = TextAt(r, f::GamePassword, f::PasswordWidth);
  s.ArenaIniName = TextAt(r, f::IniName, f::NameWidth);
  s.ArenaLogName = TextAt(r, f::LogName, f::NameWidth);
  s.LoopServer = qen::GetInt16LE(r, f::LoopServer);
}

void DecodeCitadelRecord(std::string_view r, ServerSettings& s) {
  namespace f = citadel_record;
  s.GameFolder = qen::TrimBlanks(qen::PathFromSettings(TextAt(r, f::GameFolder, f::GameFolderWidth)));
  s.TimeLimit = qen::GetInt16LE(r, f::TimeLimit);
  s.PlayerCountLimit = qen::GetInt16LE(r, f::PlayerCountLimit);
  s.MaxClientFrameRate = qen::GetInt16LE(r, f::MaxClientFrameRate);
  s.KillsToWin = qen::GetInt16LE(r, f::KillsToWin);
  s.SealsToWin = qen::GetInt16LE(r, f::SealsToWin);
  s.SealsPerCitadel = qen::GetInt16LE(r, f::SealsPerCitadel);
  s.MaxTeamSize = qen::GetInt16LE(r, f::MaxTeamSize);
  s.NumberOfCitadels = qen::GetInt16LE(r, f::NumberOfCitadels);
  // Not read through TextAt, so blanks around the name stay; code that compares it with a plain
  // map name has to allow for them.
  s.CitadelMap = qen::GetText(r, f::Map, f::MapWidth);
  s.AutoTeamSelection = qen::GetInt16LE(r, f::AutoTeamSelection);
  s.CycleLevels = qen::GetInt16LE(r, f::CycleLevels);
  s.CitadelServerName = TextAt(r, f::ServerName, f::ServerNameWidth);
  s.AdminPassword = TextAt(r, f::AdminPassword, f::PasswordWidth);
  s.GamePassword = TextAt(r, f::GamePassword, f::PasswordWidth);
  s.CitadelIniName = TextAt(r, f::IniName, f::NameWidth);
  s.CitadelLogName = TextAt(r, f::LogName, f::NameWidth);
  s.LoopServer = qen::GetInt16LE(r, f::LoopServer);
}

// With an Arena record an empty file becomes 1132 bytes long, while a file of 2000 bytes keeps its
// last 868.
std::string ReplaceFirstRecord(std::string fileBytes, const std::string& record) {
  if (fileBytes.size() < record.size()) fileBytes.resize(record.size());
  fileBytes.replace(0, record.size(), record);
  return fileBytes;
}

}  // namespace tarnhold
