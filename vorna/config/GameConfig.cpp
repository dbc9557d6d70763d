#include "config/GameConfig.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "QuotedRecords.h"
#include "SettingsPath.h"
#include "config/ConfigFile.h"
#include "keys/BindingValue.h"
#include "model/DiskText.h"
#include "model/GameFiles.h"
#include "model/KeyTable.h"

namespace vorna {

namespace {
constexpr std::size_t kHandValueBuffer = 50;  // at most 49 characters arrive
constexpr std::size_t kKeyValueBuffer = 255;  // at most 254 characters arrive
}  // namespace

// ---- Readers and writer ---------------------------------------------------------

HandEntryTable ReadHandEntries(const qen::ProfileDocument& doc) {
  HandEntryTable entries;
  std::string bytes;
  for (int h = 0; h < kHandCount; ++h)
    for (int s = 0; s < kHandSlots; ++s) {
      bytes.clear();
      doc.Read(kHandSection, HandOrderKey(10 * h + s), "None", &bytes, kHandValueBuffer);
      // The platform's profile functions give a value up to its first NUL.
      entries[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)] = FromDisk(qen::FirstLine(bytes));
    }
  return entries;
}

KeyValues ReadKeyValues(const qen::ProfileDocument& doc) {
  KeyValues values;
  std::string bytes;
  for (std::size_t i = 0; i < values.size(); ++i) {
    bytes.clear();
    doc.Read(kInputSection, KeyTable()[i].ConfigKey, "", &bytes, kKeyValueBuffer);
    // The platform's profile functions give a value up to its first NUL.
    values[i] = FromDisk(qen::FirstLine(bytes));
  }
  return values;
}

void WriteModelTo(qen::ProfileDocument& doc, const HandTable& hands, const KeyBindingTable& keys) {
  for (int n = 0; n < kHandCount * kHandSlots; ++n) {
    std::string value = qen::TrimBlanks(hands[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)].Class_Name);
    if (value.empty()) value = "None";
    doc.Write(kHandSection, HandOrderKey(n), ToDisk(qen::FirstLine(value)));
  }
  for (const KeyBinding& binding : keys) {
    // A blank key exists only when no configuration has been read; it has
    // no place in the file.
    const std::string key = qen::TrimBlanks(binding.ConfigKey);
    if (key.empty()) continue;
    doc.Write(kInputSection, ToDisk(key), ToDisk(qen::FirstLine(BindingValue(binding))));
  }
}

Settings ReadSettingsFile(const std::string& appFolder) {
  Settings settings;
  std::string bytes;
  if (!qen::ReadWholeFile(appFolder + kSettingsFile, bytes)) return settings;
  const auto lines = qen::SplitLines(bytes);
  if (lines.empty()) return settings;
  const auto fields = qen::ParseQuotedLine(lines.front());
  if (!fields || fields->empty()) return settings;
  settings.gQenPath = qen::PathFromSettings(qen::Cp1252ToUtf8((*fields)[0].text));  // exactly as stored
  // Only the first character of the second field counts.
  if (fields->size() > 1 && !(*fields)[1].text.empty() && (*fields)[1].text[0] == '1') settings.miniInterface = true;
  return settings;
}

// ---- GameConfig -----------------------------------------------------------------

GameConfig::GameConfig(qen::Prompter& prompter) : prompter_(prompter) {}

void GameConfig::Message(const std::string& text, const std::string& title, qen::MsgIcon icon) {
  prompter_.Message(text, title, icon, qen::MsgButtons::Ok);
}

const qen::ProfileDocument& GameConfig::GameProfile(const std::string& path) {
  const FileStamp stamp = path.empty() ? FileStamp{} : StampOf(path);
  if (!path.empty()) seen_.Seen(path, stamp);  // what VORNA read, for the check before a write
  if (profile_.path == path && profile_.stamp == stamp && stamp.exists) return profile_.doc;
  profile_.path = path;
  profile_.stamp = stamp;
  if (!stamp.exists || !profile_.doc.Load(path)) {
    profile_.doc.LoadBytes({});
    profile_.stamp = FileStamp{};  // never reused
  }
  return profile_.doc;
}

UserIniBackup::Pending GameConfig::KeepBackupOf(const GameFolder& game, const std::string& path) {
  qen::FileError error;
  UserIniBackup::Pending pending = backups_.BeforeWrite(game.gAppPath, path, &error);
  // The box of a failed write, with the copy's reason.
  if (!pending)
    Message("Error writing to user.ini\n" + path + ": VORNA keeps a copy of the file as it was in " + game.gAppPath +
                kBackupFolder + " before it first writes it, and the copy could not be made:\n" +
                error.Describe() + "\nNothing was written.",
            "", qen::MsgIcon::Critical);
  return pending;
}

std::string GameConfig::TargetPath(const GameFolder& game, std::string_view fileName) {
  // No configuration file has been read (the folder holds no user.ini): the
  // game's own file is meant, never the System folder itself.
  return game.SystemFile(fileName.empty() ? std::string_view(kUserIni) : fileName);
}

bool GameConfig::WriteToIni(const GameFolder& game, std::string_view fileName, const HandTable& hands,
                            const KeyBindingTable& keys) {
  const std::string path = TargetPath(game, fileName);
  if (fileName.empty()) fileName = kUserIni;
  const auto backup = KeepBackupOf(game, path);  // dropped again if the write changes nothing
  if (!backup) return false;
  qen::FileError error;
  bool ok = false;
  if (path.empty()) {
    error = qen::FileError{std::string(fileName), "no game folder has been chosen"};
  } else {
    // One document, all values applied with the per-call semantics, one
    // atomic save: the file holds either the old or the whole new model.
    qen::ProfileDocument doc;
    if (doc.Load(path, &error)) {
      WriteModelTo(doc, hands, keys);
      ok = doc.Save(path, &error);
    }
  }
  if (!ok) {
    Message("Error writing to user.ini\n" + error.Describe(), "", qen::MsgIcon::Critical);
    return false;
  }
  seen_.Seen(path);  // VORNA's own write asks nothing next time
  return true;
}

bool GameConfig::WriteCfgFile(const std::string& path, const HandTable& hands, const KeyBindingTable& keys) {
  qen::FileError error;
  if (!qen::WriteFileAtomic(path, FormatConfigFile(hands, keys), &error)) {
    Message("The configuration could not be saved.\n" + error.Describe(), kProgramTitle, qen::MsgIcon::Critical);
    return false;
  }
  return true;
}

bool GameConfig::ReadCfgFile(const std::string& path, HandTable& hands, KeyBindingTable& keys) {
  // The whole file is read and checked before anything changes.
  std::string bytes;
  qen::FileError error;
  if (!qen::ReadWholeFile(path, bytes, &error)) {
    Message("The configuration file could not be opened.\n" + error.Describe(), kProgramTitle, qen::MsgIcon::Critical);
    return false;
  }
  std::string problem;
  if (!ParseConfigFile(bytes, hands, keys, &problem)) {
    Message("The configuration file could not be read.\n" + path + ": " + problem, kProgramTitle,
            qen::MsgIcon::Critical);
    return false;
  }
  return true;
}

void GameConfig::SaveSettings(const GameFolder& game, bool miniInterface) {
  const std::string line = qen::QuotedLineWriter()
                               .Text(qen::Utf8ToCp1252Lossy(qen::PathForSettings(qen::TrimBlanks(game.gQenPath))))
                               .Text(miniInterface ? "1" : "0")
                               .Line();
  qen::FileError error;
  if (!qen::WriteFileAtomic(game.gAppPath + kSettingsFile, line, &error))
    Message("The settings could not be saved.\n" + error.Describe(), kProgramTitle, qen::MsgIcon::Exclamation);
}

}  // namespace vorna
