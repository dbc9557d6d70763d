#pragma once
// The config component: the files VORNA reads and writes for the whole
// configuration. The game's configuration file (its readers give the raw
// values the hands and keys take, its writer the values they hold), the copy
// kept before a write replaces content VORNA did not write, the ConfigFile
// written and read whole, and VORNA.ini. It changes no other component's state: the form hands it the
// tables and gives what it reads to their owners.
#include <string>
#include <string_view>

#include "ProfileFile.h"
#include "Prompter.h"
#include "config/UserIniBackup.h"
#include "hands/HandEditor.h"
#include "keys/KeyEditor.h"
#include "model/FileStamp.h"
#include "model/ForeignChange.h"
#include "model/GameFolder.h"
#include "model/HandTable.h"
#include "model/KeyBinding.h"

namespace vorna {

// ---- The game's configuration file, as values --------------------------------
// The hand entries of [QEN.QENPlayer] ("None" when missing), each up to its
// first NUL or line break.
HandEntryTable ReadHandEntries(const qen::ProfileDocument& doc);
// The values of [Engine.Input] for every KeyTable entry ("" when missing).
KeyValues ReadKeyValues(const qen::ProfileDocument& doc);
// The 264 writes of the whole model.
void WriteModelTo(qen::ProfileDocument& doc, const HandTable& hands, const KeyBindingTable& keys);

// ---- A file another program writes -----------------------------------------------
enum class SteadyRead { Missing, Read, Unreadable, Unsettled, Held };
// path's bytes, read whole while the file stood still and nobody wrote it,
// and the stamp of exactly those bytes. Tried again for a moment while the
// file changes or is held. Missing: no file; Unsettled: it kept changing;
// Held: another program kept it open (Windows: open at all; elsewhere: open
// for writing), so it may be in the middle of a write. Bytes are whole only
// with Read.
SteadyRead ReadSteadily(const std::string& path, std::string& bytes, FileStamp& stamp);

// ---- VORNA.ini next to the program ---------------------------------------------
struct Settings {
  std::string gQenPath;  // exactly as stored; empty when none
  bool miniInterface = false;
};
// The settings file's first line; an unreadable file gives no folder.
Settings ReadSettingsFile(const std::string& appFolder);

class GameConfig {
 public:
  explicit GameConfig(qen::Prompter& prompter);
  // Closing: second names of the game's file that a look had to leave (the
  // file was held open) go, once their holders let go within a moment.
  ~GameConfig();
  GameConfig(const GameConfig&) = delete;
  GameConfig& operator=(const GameConfig&) = delete;

  // The parsed game configuration file at path, read again only when the
  // file changed (checked before every use); a missing or unreadable file
  // (or an empty path) reads as an empty profile. The document is one
  // version of the file, read whole while the file stood still; the guard
  // keeps that version's stamp. Null, after a message naming the file, when
  // the file never stood still or stayed held by another program: nothing
  // is to be taken from it, and the next write into it asks first.
  const qen::ProfileDocument* GameProfile(const std::string& path);
  // At start: second names of the game's file at path that an earlier run
  // could not take away (it ended while the file was held open) go, without
  // the file being opened.
  static void RemoveStrayNames(const std::string& path);
  // VORNA looked for the game's configuration file at path and found none:
  // a file there later was made by another program (the game's first start)
  // and a write over it asks first.
  void SawNoFile(const std::string& path);

  // The file a write of fileName goes to: in the game's System folder, the
  // game's own User.ini when no configuration file has been read.
  static std::string TargetPath(const GameFolder& game, std::string_view fileName);
  // Each game file's stamp as VORNA last read or wrote it: a write into a
  // file changed since (by the game itself) asks first.
  const ForeignChangeGuard& ChangeGuard() const { return seen_; }

  // One atomic save of all values into fileName in the game's System folder;
  // false (after one message) on failure. False without a message, and
  // *changedMeanwhile set, when another program rewrote the file while it
  // was written: the file is then as that program left it. *keptCopy: the
  // copy of the replaced content this write kept (empty when none was due).
  bool WriteToIni(const GameFolder& game, std::string_view fileName, const HandTable& hands,
                  const KeyBindingTable& keys, bool* changedMeanwhile = nullptr, std::string* keptCopy = nullptr);
  // Before a write into the game's configuration file at path: keeps a copy
  // of it first when its content is not VORNA's own (UserIniBackup); false
  // after a message when it cannot.
  UserIniBackup::Pending KeepBackupOf(const GameFolder& game, const std::string& path,
                                      const std::string* asRead = nullptr);
  // The folder the copies of game's User.ini go to (no trailing separator);
  // empty without a game folder. It may not exist yet.
  static std::string BackupsFolder(const GameFolder& game);
  UserIniBackup& Backups() { return backups_; }

  // The ConfigFile at path: written whole, or read and checked whole before
  // the tables change. False after a message on failure.
  bool WriteCfgFile(const std::string& path, const HandTable& hands, const KeyBindingTable& keys);
  bool ReadCfgFile(const std::string& path, HandTable& hands, KeyBindingTable& keys);

  // VORNA.ini from the game folder and the mini interface (a message when it
  // cannot be written).
  void SaveSettings(const GameFolder& game, bool miniInterface);

 private:
  void Message(const std::string& text, const std::string& title, qen::MsgIcon icon);

  qen::Prompter& prompter_;
  struct CachedProfile {
    std::string path;
    FileStamp stamp;
    std::string bytes;
    qen::ProfileDocument doc;
  } profile_;
  UserIniBackup backups_;
  ForeignChangeGuard seen_;
};

}  // namespace vorna
