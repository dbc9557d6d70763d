#include "ConfigFiles.h"

#include <algorithm>

#include "ConfigRecords.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "OneLine.h"
#include "SealsPerCitadelRange.h"
#include "SettingsPath.h"

namespace tarnhold {
namespace {

// A saved configuration holds the passwords as plain text: only its owner may
// read a new one.
constexpr unsigned kOwnerOnly = 0600;

std::int16_t AsListIndex(std::int16_t v) { return v != 0 ? 1 : 0; }

std::int16_t Clamp16(std::int16_t v, int low, int high) {
  return static_cast<std::int16_t>(std::clamp<int>(v, low, high));
}

// The name of the first text of a loaded record that holds a line break or a
// NUL (which would reach the server profile as a line of its own), or null.
const char* FieldWithLineBreak(const ServerSettings& s, Mode mode) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"game folder", &s.GameFolder},
      {"map", &(s.*MapField(mode))},
      {"server name", mode == Mode::Arena ? &s.ArenaServerName : &s.CitadelServerName},
      {"admin password", &s.AdminPassword},
      {"game password", &s.GamePassword},
      {"server profile name", &(s.*FileNameField(mode, FileKind::Profile))},
      {"log file name", &(s.*FileNameField(mode, FileKind::Log))},
  };
  for (const auto& [name, text] : fields)
    if (qen::HoldsLineBreak(*text)) return name;
  return nullptr;
}

// The file's first record of length bytes.
std::optional<std::string> ReadRecord(const std::string& path, Mode mode, qen::FileError* error) {
  const std::size_t length = mode == Mode::Arena ? kArenaRecordLength : kCitadelRecordLength;
  std::string bytes;
  qen::FileError e;
  // A name that does not exist is never created by a load.
  if (!qen::FileExists(path)) {
    e = {path, "No such file"};
  } else if (qen::ReadWholeFile(path, bytes, &e)) {
    if (bytes.size() >= length) return bytes.substr(0, length);
    e = {path, "The file is shorter than one " + std::string(ModeName(mode)) + " configuration (" +
                   std::to_string(length) + " bytes)"};
  }
  if (error) *error = e;
  return std::nullopt;
}

}  // namespace

bool SaveConfigFile(Mode mode, const std::string& name, const ServerSettings& s, qen::FileError* error) {
  const std::string path = qen::TrimBlanks(name);
  // The game folder's field is 255 characters wide: a longer path would come
  // back cut, so it is not saved at all.
  if (qen::StoredPathLength(qen::TrimBlanks(s.GameFolder)) > arena_record::GameFolderWidth) {
    if (error) *error = {path, "the Quendral folder's path is too long to be stored in it."};
    return false;
  }
  // The record is the file's first; a longer file keeps its bytes beyond it.
  std::string bytes;
  if (qen::FileExists(path) && !qen::ReadWholeFile(path, bytes, error)) return false;
  qen::AtomicWriteOptions options;
  options.newFileMode = kOwnerOnly;
  const std::string record = mode == Mode::Arena ? EncodeArenaRecord(s) : EncodeCitadelRecord(s);
  return qen::WriteFileAtomic(path, ReplaceFirstRecord(std::move(bytes), record), error, options);
}

std::optional<ServerSettings> LoadConfigFile(Mode mode, const std::string& name, const ServerSettings& base,
                                             qen::FileError* error) {
  const std::string path = qen::TrimBlanks(name);
  const std::optional<std::string> record = ReadRecord(path, mode, error);
  if (!record) return std::nullopt;
  ServerSettings s = base;
  if (mode == Mode::Arena) {
    DecodeArenaRecord(*record, s);
  } else {
    DecodeCitadelRecord(*record, s);
  }
  if (const char* field = FieldWithLineBreak(s, mode)) {
    if (error) *error = {path, std::string("its ") + field + " holds a line break or a NUL character"};
    return std::nullopt;
  }
  // A list index or flag other than 0 and 1 counts as set.
  s.CycleLevels = AsListIndex(s.CycleLevels);
  s.LoopServer = AsListIndex(s.LoopServer);
  if (mode == Mode::Citadel) {
    s.AutoTeamSelection = AsListIndex(s.AutoTeamSelection);
    // The up-downs cannot show a value outside their ranges; the settings are
    // brought into the same ranges so that what is shown is what is used.
    s.NumberOfCitadels = Clamp16(s.NumberOfCitadels, 2, 4);
    s.SealsToWin = Clamp16(s.SealsToWin, 2, 4);
    const SealRange range = *SealsPerCitadelRange(s.NumberOfCitadels, s.SealsToWin);
    s.SealsPerCitadel = Clamp16(s.SealsPerCitadel, range.low, range.high);
  }
  return s;
}

}  // namespace tarnhold
