#pragma once
// The game writes User.ini itself when it exits, so a file VORNA read may
// have changed by the time VORNA writes it. The guard keeps the stamp each
// game file had when VORNA last read or wrote it; before a write, a file no
// longer as VORNA left it makes VORNA ask first. It only looks: no write, no
// lock file.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <string>

#include "Prompter.h"
#include "model/FileStamp.h"

namespace vorna {

class ForeignChangeGuard {
 public:
  // VORNA has just read or written path, which then had this stamp (a stamp
  // of no file: VORNA looked and found none).
  // With the bytes VORNA read or wrote, a rewrite is seen even when it keeps
  // the file's size and falls within one tick of the file system's clock.
  void Seen(const std::string& path, const FileStamp& stamp, std::optional<std::string_view> bytes = std::nullopt);
  void Seen(const std::string& path) { Seen(path, StampOf(path)); }
  // VORNA read path while another program was writing it, so what it holds
  // may be no version the file ever settled on: the next write asks.
  void SeenUnsettled(const std::string& path);
  // True when VORNA read or wrote path before and the file is no longer as it
  // was then (rewritten, replaced, or created where there was none), or was
  // read unsettled; false for a file VORNA never saw and for one that is gone
  // (nothing of another program's would be lost).
  bool ChangedElsewhere(const std::string& path) const;

 private:
  // The game may make its file under another case of the name than the one
  // VORNA looked for (system/user.ini for System/User.ini): one file, one
  // entry.
  static std::string Key(const std::string& path);

  struct Sight {
    FileStamp stamp;
    std::optional<std::uint64_t> digest;  // of the bytes, when known
  };
  std::map<std::string, Sight> seen_;
};

enum class OverwriteAnswer { Export, Reload, Cancel };

inline constexpr const char* kChangedElsewhereQuestion =
    "User.ini was changed by another program since VORNA read it. Export anyway (your VORNA settings replace its "
    "hands and keys), or reload it first (your unsaved VORNA changes to hands and keys are lost)?";

// Before a write into path: Export when the file is as VORNA left it;
// otherwise the user's answer to the question, with Export, Reload and Cancel
// (Escape cancels).
OverwriteAnswer AskBeforeOverwrite(const ForeignChangeGuard& guard, const std::string& path, qen::Prompter& prompter,
                                   const std::string& title);

}  // namespace vorna
