#pragma once
// The safety net for the game's configuration: before VORNA first writes the
// game's User.ini in a session, it keeps a copy of the file as it was in the
// backups/ folder of its own data folder, named with the date and time
// ("User-2026-01-15_14-03-07.ini"), and keeps the newest ten copies.
#include <cstddef>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AtomicFile.h"

namespace vorna {

inline constexpr const char* kBackupFolder = "backups";
inline constexpr std::size_t kBackupsKept = 10;

class UserIniBackup {
 public:
  // What BeforeWrite did, held while the write runs. True when the write may
  // go ahead. When it goes out of scope and the file is as it was before (the
  // write failed, or wrote the same bytes), the copy it made is removed again
  // and the next write keeps one: a failed write leaves no file changed.
  class Pending {
   public:
    Pending() = default;
    Pending(Pending&& other) noexcept;
    Pending& operator=(Pending&&) = delete;
    ~Pending();
    explicit operator bool() const { return ok_; }

   private:
    friend class UserIniBackup;
    UserIniBackup* owner_ = nullptr;  // set while an undo may be due
    bool ok_ = false;
    bool existed_ = false;
    std::string target_, copy_, bytes_;
    std::string madeFolder_;  // the backups folder, when this copy made it
  };

  // Before a write into target (full path) by a program whose own files live
  // in dataFolder. The first time in this session that target is written, a
  // copy of it (when it exists as a file) goes into dataFolder/backups/ and
  // the oldest copies beyond ten are removed. False, with the copy's path and
  // the reason, when the copy could not be made: the write must not happen.
  // asRead, when given, is the file's content as the writer read it whole
  // (a file another program may be writing is copied as it stood still).
  Pending BeforeWrite(const std::string& dataFolder, const std::string& target, qen::FileError* error,
                      const std::string* asRead = nullptr);

  // The copies in folder (VORNA's own names only), oldest first.
  static std::vector<std::string> CopiesIn(const std::string& folder);
  // "User-2026-01-15_14-03-07.ini" for local time t; n > 1 adds "_n".
  static std::string CopyName(std::time_t t, int n = 1);

  // The clock (seconds since the epoch); the system's when not set.
  std::function<std::time_t()> clock;

 private:
  std::set<std::string> copied_;  // targets already kept this session
};

}  // namespace vorna
