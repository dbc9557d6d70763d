#pragma once
// The safety net for the game's configuration: before VORNA replaces content
// of the game's User.ini that it did not write itself, it keeps a copy of the
// file as it was. Each game folder has a folder of its own below backups/ of
// VORNA's own data folder (backups/<its last two folders>-<hash>/); the
// copies are named with the date and time ("User-2026-01-15_14-03-07.ini"),
// the newest ten are kept, and the first copy ever made for the game also
// stays as "User-before-VORNA.ini", which no rotation removes.
#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace vorna {

inline constexpr const char* kBackupFolder = "backups";
inline constexpr std::size_t kBackupsKept = 10;
// The first copy of a game's file VORNA ever kept: the file as it was before
// VORNA first wrote it. Never rotated, never counted among the ten.
inline constexpr const char* kBeforeVornaCopy = "User-before-VORNA.ini";

class UserIniBackup {
 public:
  // What BeforeWrite did, held while the write runs. True when the write may
  // go ahead. Written() tells it the write succeeded and what it put there.
  // When it goes out of scope without a write that replaced the content (the
  // write failed, wrote the same bytes, or another program's write overtook
  // it and holds the file), the copies it made are removed again and the
  // next write keeps one: a failed write leaves no file changed.
  class Pending {
   public:
    Pending() = default;
    Pending(Pending&& other) noexcept;
    Pending& operator=(Pending&&) = delete;
    ~Pending();
    explicit operator bool() const { return ok_; }
    // The copy made for this write (full path); empty when none was needed.
    const std::string& Copy() const { return copy_; }
    // The write put these bytes into the file (called once it succeeded).
    void Written(std::string bytes) { written_ = std::move(bytes); }

   private:
    friend class UserIniBackup;
    UserIniBackup* owner_ = nullptr;  // set while an undo may be due
    bool ok_ = false;
    bool existed_ = false;
    std::string target_, copy_, firstCopy_, bytes_;
    std::vector<std::string> madeFolders_;  // the folders this copy made, deepest first
    std::optional<std::string> keptBefore_;  // the content kept before this copy
    std::optional<std::string> written_;
  };

  // Before a write into target (full path) of the game in gameFolder, by a
  // program whose own files live in dataFolder. A copy of the file (when it
  // exists as a file) goes into the game's backups folder unless it holds
  // exactly what VORNA last wrote there or what VORNA last kept a copy of in
  // this session; the oldest copies beyond ten are removed. False, with the
  // copy's path and the reason, when the copy could not be made: the write
  // must not happen. asRead, when given, is the file's content as the writer
  // read it whole (a file another program may be writing is copied as it
  // stood still).
  Pending BeforeWrite(const std::string& dataFolder, const std::string& gameFolder, const std::string& target,
                      qen::FileError* error, const std::string* asRead = nullptr);

  // The folder (no trailing separator) the copies of gameFolder's files go to,
  // below dataFolder; empty without a game folder.
  static std::string FolderFor(const std::string& dataFolder, const std::string& gameFolder);
  // That folder's name: the game folder's last two folders, made safe for
  // file names on every system and cut to a readable length, then "-" and
  // eight hexadecimal digits of a hash of the whole path, which keeps two
  // games of the same names apart ("Games_Quendral-1a2b3c4d").
  static std::string FolderName(const std::string& gameFolder);

  // The copies in folder (VORNA's own dated names only), oldest first.
  static std::vector<std::string> CopiesIn(const std::string& folder);
  // "User-2026-01-15_14-03-07.ini" for local time t; n > 1 adds "_n".
  static std::string CopyName(std::time_t t, int n = 1);

  // The clock (seconds since the epoch); the system's when not set.
  std::function<std::time_t()> clock;

 private:
  // What is safe of each target in this session: the bytes VORNA last wrote
  // there and the bytes of the copy it last kept of it.
  struct Safe {
    std::optional<std::string> written, kept;
  };
  std::map<std::string, Safe> safe_;
};

}  // namespace vorna
