#include "config/GameConfig.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "FsPath.h"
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
// How long a reading tries again while the file changes or is held: the
// game's save takes far less.
constexpr auto kSteadyReadWait = std::chrono::milliseconds(1000);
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
  for (std::size_t r = 0; r < keys.size(); ++r) {
    const KeyBinding& binding = keys[r];
    // A record without a key (from a configuration file saved so) belongs
    // to its place in the key table.
    std::string key = qen::TrimBlanks(binding.ConfigKey);
    if (key.empty()) key = KeyTable()[r].ConfigKey;
    doc.Write(kInputSection, ToDisk(qen::FirstLine(key)), ToDisk(qen::FirstLine(BindingValue(binding))));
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

// ---- Reading a file another program writes ---------------------------------------

// The game writes its file in place when it exits, and may do so while VORNA
// reads it: bytes count only when the file was the same before and after
// they were read, whole, and nobody was writing it (a write may stand still
// for a while behind the disk); else they are read again, for a moment.
SteadyRead ReadSteadily(const std::string& path, std::string& bytes, FileStamp& stamp) {
  using namespace std::chrono;
  const auto until = steady_clock::now() + kSteadyReadWait;
  SteadyRead outcome = SteadyRead::Unsettled;
  for (int attempt = 0;; ++attempt) {
    if (attempt > 0) {
      if (steady_clock::now() >= until) break;
      std::this_thread::sleep_for(milliseconds(std::min(5 * attempt, 25)));
    }
    const FileStamp before = StampOf(path);
    stamp = before;
    bytes.clear();
    if (!before.exists) return SteadyRead::Missing;
    qen::FileError error;
    const bool read = qen::ReadWholeFile(path, bytes, &error);
    const FileStamp after = StampOf(path);
    if (!SameVersion(after, before)) {
      outcome = SteadyRead::Unsettled;
      continue;
    }
    if (!read) {
      bytes.clear();
      // Held without sharing reading for longer than a moment.
      return error.inUse ? SteadyRead::Held : SteadyRead::Unreadable;
    }
    // Cut short while it was read, or rewritten to the same size within one
    // tick of the file system's clock (which leaves the stamp as it was):
    // the same bytes twice tell a steady file.
    std::string again;
    if (static_cast<long long>(bytes.size()) != before.size || !qen::ReadWholeFile(path, again) || again != bytes) {
      outcome = SteadyRead::Unsettled;
      continue;
    }
    // A write may stand still for a while (behind the disk, or between two
    // parts of the game's save) without being whole: never taken.
    if (BeingWritten(path)) {
      outcome = SteadyRead::Held;
      continue;
    }
    // A writer that let go of the file just before that look changed it.
    if (!SameVersion(StampOf(path), before)) {
      outcome = SteadyRead::Unsettled;
      continue;
    }
    return SteadyRead::Read;
  }
  bytes.clear();
  return outcome;
}

// The game may have opened its file for writing in the moment between the
// last look at it and its replacement, and then writes into the file that
// was replaced: once it is done, its content is put back in place, so the
// file is as the game left it.
bool GameWroteIntoReplaced(const HeldFile& replaced, const FileStamp& read, const std::string& path) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + seconds(2);
  while (replaced.BeingWritten() && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(5));
  // Its name going away changes the file's change time only.
  const FileStamp now = replaced.Stamp();
  if (!now.exists || (now.size == read.size && now.mtimeNs == read.mtimeNs)) return false;
  std::string theirs;
  return replaced.ReadAll(theirs) && qen::WriteFileAtomic(path, theirs);
}

// ---- GameConfig -----------------------------------------------------------------

namespace {
std::string HeldText(const std::string& path) {
  return "Error writing to user.ini\n" + path +
         ": the file is open in another program, so VORNA could not replace it. Close that program or wait until it "
         "is done, then export again. Nothing was written.";
}
}  // namespace

GameConfig::GameConfig(qen::Prompter& prompter) : prompter_(prompter) {}

GameConfig::~GameConfig() {
#ifdef _WIN32
  qen::DropSecondNamesLeft(2000);
#endif
}

void GameConfig::RemoveStrayNames(const std::string& path) {
#ifdef _WIN32
  // The names VORNA gives the game's file for a moment (a look whether it is
  // held open, the file kept while it is replaced).
  if (path.empty()) return;
  qen::RemoveSecondName(path + ".open", 150);
  qen::RemoveSecondName(path + ".replaced", 150);
#else
  (void)path;
#endif
}

void GameConfig::Message(const std::string& text, const std::string& title, qen::MsgIcon icon) {
  prompter_.Message(text, title, icon, qen::MsgButtons::Ok);
}

const qen::ProfileDocument* GameConfig::GameProfile(const std::string& path) {
  if (path.empty()) {
    profile_.path.clear();
    profile_.stamp = FileStamp{};
    profile_.doc.LoadBytes({});
    return &profile_.doc;
  }
  if (const FileStamp now = StampOf(path); now.exists && profile_.path == path && SameVersion(now, profile_.stamp)) {
    seen_.Seen(path, now, profile_.bytes);
    return &profile_.doc;
  }
  std::string bytes;
  FileStamp stamp;
  const SteadyRead read = ReadSteadily(path, bytes, stamp);
  if (read == SteadyRead::Unsettled || read == SteadyRead::Held) {
    // Nothing is taken from a file that may be half written; the next write
    // into it asks first.
    seen_.SeenUnsettled(path);
    Message(path + "\n" +
                (read == SteadyRead::Held
                     ? "The file is open in another program, which may be writing it, so VORNA did not read it."
                     : "Another program kept changing the file while VORNA read it, so VORNA did not read it.") +
                " VORNA's hands and keys stay as they were; an export asks before it replaces the file.",
            kProgramTitle, qen::MsgIcon::Exclamation);
    return nullptr;
  }
  profile_.path = path;
  profile_.stamp = read == SteadyRead::Read ? stamp : FileStamp{};  // only a whole version is reused
  // A missing or unreadable file reads as an empty profile.
  if (read != SteadyRead::Read) bytes.clear();
  profile_.doc.LoadBytes(bytes);
  if (read == SteadyRead::Read) {
    seen_.Seen(path, stamp, bytes);
  } else {
    seen_.Seen(path, stamp);  // a missing one too: a file there later is another program's
  }
  profile_.bytes = std::move(bytes);
  return &profile_.doc;
}

void GameConfig::SawNoFile(const std::string& path) {
  if (!path.empty()) seen_.Seen(path, StampOf(path));
}

UserIniBackup::Pending GameConfig::KeepBackupOf(const GameFolder& game, const std::string& path,
                                                const std::string* asRead) {
  qen::FileError error;
  UserIniBackup::Pending pending = backups_.BeforeWrite(game.StateFolder(), game.gQenPath, path, &error, asRead);
  // The box of a failed write, with the copy's reason.
  if (!pending)
    Message("Error writing to user.ini\n" + path + ": VORNA keeps a copy of the file as it was in " +
                BackupsFolder(game) + " before it replaces it, and the copy could not be made:\n" +
                error.Describe() + "\nNothing was written.",
            "", qen::MsgIcon::Critical);
  return pending;
}

std::string GameConfig::BackupsFolder(const GameFolder& game) {
  return UserIniBackup::FolderFor(game.StateFolder(), game.gQenPath);
}

std::string GameConfig::TargetPath(const GameFolder& game, std::string_view fileName) {
  // No configuration file has been read (the folder holds no user.ini): the
  // game's own file is meant, never the System folder itself.
  return game.SystemFile(fileName.empty() ? std::string_view(kUserIni) : fileName);
}

bool GameConfig::WriteToIni(const GameFolder& game, std::string_view fileName, const HandTable& hands,
                            const KeyBindingTable& keys, bool* changedMeanwhile, std::string* keptCopy) {
  if (changedMeanwhile) *changedMeanwhile = false;
  if (keptCopy) keptCopy->clear();
  const std::string path = TargetPath(game, fileName);
  if (fileName.empty()) fileName = kUserIni;
  // The document keeps the file's other lines, so it is made from one whole
  // version of the file, and replaces only that version: a file the game
  // rewrote meanwhile is left as the game wrote it. The copy kept first is
  // that same version.
  std::string bytes;
  FileStamp stamp;
  const SteadyRead read = path.empty() ? SteadyRead::Missing : ReadSteadily(path, bytes, stamp);
  if (read == SteadyRead::Unsettled) {
    if (changedMeanwhile) *changedMeanwhile = true;
    return false;
  }
  if (read == SteadyRead::Held) {
    Message(HeldText(path), "", qen::MsgIcon::Critical);
    return false;
  }
  auto backup = KeepBackupOf(game, path, read == SteadyRead::Read ? &bytes : nullptr);  // dropped again if the write changes nothing
  if (!backup) return false;
  qen::FileError error;
  bool ok = false;
  bool overtaken = false;
  bool held = false;
  std::string written;
  if (path.empty()) {
    error = qen::FileError{std::string(fileName), "no game folder has been chosen"};
  } else if (read == SteadyRead::Unreadable) {
    qen::ProfileDocument doc;
    if (doc.Load(path, &error) || error.reason.empty()) error = qen::FileError{path, "the file cannot be read"};
  } else {
    // One document, all values applied with the per-call semantics, one
    // atomic save: the file holds either the old or the whole new model.
    qen::ProfileDocument doc;
    doc.LoadBytes(bytes);
    WriteModelTo(doc, hands, keys);
    qen::AtomicWriteOptions options;
    std::unique_ptr<HeldFile> replaced;
    options.beforeReplace = [&] {
      replaced = std::make_unique<HeldFile>(path);
      const FileStamp now = replaced->Held() ? replaced->Stamp() : StampOf(path);
#ifdef _WIN32
      // The replacement itself is refused while anyone holds the file open
      // (and tried again for a moment): a look here could only get in the
      // way of the game's own open.
      const bool writing = false;
#else
      const bool writing = replaced->Held() ? replaced->BeingWritten() : BeingWritten(path);
#endif
      overtaken = (stamp.exists ? !SameVersion(now, stamp) : now.exists) || (now.exists && writing);
      // A rewrite to the same size within one tick of the file system's
      // clock keeps the stamp: the bytes tell.
      if (!overtaken && now.exists) {
        std::string current;
        const bool readNow = replaced->Held() ? replaced->ReadAll(current) : qen::ReadWholeFile(path, current);
        overtaken = !readNow || current != bytes;
      }
      return !overtaken;
    };
#ifdef _WIN32
    // Windows lets the game open its file in the moment between the last
    // look and the replacement, and write it whole: the file replaced is kept
    // aside, and if it is not the version read, it is the game's and goes
    // back in place.
    const std::string kept = path + ".replaced";
    options.keepReplacedAs = kept;
#endif
    written = doc.Bytes();
    ok = doc.Save(path, &error, options);
#ifdef _WIN32
    // After a failed write the kept name is the writer's to take away (it
    // may still name the game's file).
    if (ok) {
      std::string theirs;
      if (stamp.exists && qen::ReadWholeFile(kept, theirs) && theirs != bytes) {
        ok = false;
        overtaken = qen::WriteFileAtomic(path, theirs, &error);
      }
      qen::RemoveSecondName(kept, 150);
    }
#endif
    // A replacement the system refused while the game held its file open
    // (Windows lets no file that is open for writing be replaced), or after
    // the game changed it, is the game's write, not a failure of VORNA's.
#ifdef _WIN32
    // A replacement refused for longer than a moment while the file stayed
    // as it was: another program holds it open.
    if (!ok && !overtaken && !SameVersion(StampOf(path), stamp)) overtaken = true;
    held = !ok && !overtaken && error.inUse;
#else
    if (!ok && !overtaken && (BeingWritten(path) || !SameVersion(StampOf(path), stamp))) overtaken = true;
#endif
    if (ok && replaced && replaced->Held() && GameWroteIntoReplaced(*replaced, stamp, path)) {
      ok = false;
      overtaken = true;
    }
  }
  if (overtaken) {
    if (changedMeanwhile) *changedMeanwhile = true;
    return false;
  }
  if (held) {
    Message(HeldText(path), "", qen::MsgIcon::Critical);
    return false;
  }
  if (!ok) {
    Message("Error writing to user.ini\n" + error.Describe(), "", qen::MsgIcon::Critical);
    return false;
  }
  seen_.Seen(path, StampOf(path), written);  // VORNA's own write asks nothing next time
  // VORNA's own write needs no copy before the next one; a write of the
  // bytes the file held replaced nothing, and its copy goes again.
  if (keptCopy && written != bytes) *keptCopy = backup.Copy();
  backup.Written(std::move(written));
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
  if (!qen::WriteFileAtomic(game.SettingsFolder() + kSettingsFile, line, &error))
    Message("The settings could not be saved.\n" + error.Describe(), kProgramTitle, qen::MsgIcon::Exclamation);
}

}  // namespace vorna
