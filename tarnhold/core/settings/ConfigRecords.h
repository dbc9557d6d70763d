#pragma once
// Saved server configurations: one fixed-length record per file, numbers as
// 16-bit little-endian integers, texts blank-padded Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

#include "ServerSettings.h"

namespace tarnhold {

inline constexpr std::size_t kArenaRecordLength = 1132;
inline constexpr std::size_t kCitadelRecordLength = 1142;

// Field places (offset, width) of the two records.
namespace arena_record {
inline constexpr std::size_t GameFolder = 0, GameFolderWidth = 255;
inline constexpr std::size_t TimeLimit = 255;
inline constexpr std::size_t PlayerCountLimit = 257;
inline constexpr std::size_t MaxClientFrameRate = 259;
inline constexpr std::size_t KillsToWin = 261;
inline constexpr std::size_t Map = 263, MapWidth = 255;
inline constexpr std::size_t CycleLevels = 518;
inline constexpr std::size_t ServerName = 520, ServerNameWidth = 50;
inline constexpr std::size_t AdminPassword = 570, PasswordWidth = 25;
inline constexpr std::size_t GamePassword = 595;
inline constexpr std::size_t IniName = 620, NameWidth = 255;
inline constexpr std::size_t LogName = 875;
inline constexpr std::size_t LoopServer = 1130;
}  // namespace arena_record

namespace citadel_record {
inline constexpr std::size_t GameFolder = 0, GameFolderWidth = 255;
inline constexpr std::size_t TimeLimit = 255;
inline constexpr std::size_t PlayerCountLimit = 257;
inline constexpr std::size_t MaxClientFrameRate = 259;
inline constexpr std::size_t KillsToWin = 261;
inline constexpr std::size_t SealsToWin = 263;
inline constexpr std::size_t SealsPerCitadel = 265;
inline constexpr std::size_t MaxTeamSize = 267;
inline constexpr std::size_t NumberOfCitadels = 269;
inline constexpr std::size_t Map = 271, MapWidth = 255;
inline constexpr std::size_t AutoTeamSelection = 526;
inline constexpr std::size_t CycleLevels = 528;
inline constexpr std::size_t ServerName = 530, ServerNameWidth = 50;
inline constexpr std::size_t AdminPassword = 580, PasswordWidth = 25;
inline constexpr std::size_t GamePassword = 605;
inline constexpr std::size_t IniName = 630, NameWidth = 255;
inline constexpr std::size_t LogName = 885;
inline constexpr std::size_t LoopServer = 1140;
}  // namespace citadel_record

// The record of a mode, filled from the settings.
std::string EncodeArenaRecord(const ServerSettings& s);
std::string EncodeCitadelRecord(const ServerSettings& s);

// Copies a record's fields into the settings, texts without surrounding
// blanks except the Citadel map, which stays as stored. record must hold at
// least one whole record.
void DecodeArenaRecord(std::string_view record, ServerSettings& s);
void DecodeCitadelRecord(std::string_view record, ServerSettings& s);

// The file's bytes with its first record replaced; bytes beyond it are kept.
std::string ReplaceFirstRecord(std::string fileBytes, const std::string& record);

}  // namespace tarnhold
