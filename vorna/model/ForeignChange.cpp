#include "model/ForeignChange.h"

namespace vorna {

bool ForeignChangeGuard::ChangedElsewhere(const std::string& path) const {
  const auto it = seen_.find(path);
  if (it == seen_.end()) return false;
  // A file that is gone holds nothing a write could overwrite.
  const FileStamp now = StampOf(path);
  if (!now.exists) return false;
  // Identity, size and write time tell a new content; the change time also
  // moves with a change of the file's permissions, which is no new content.
  const FileStamp& then = it->second;
  return !then.exists || now.device != then.device || now.inode != then.inode || now.size != then.size ||
         now.mtimeNs != then.mtimeNs;
}

OverwriteAnswer AskBeforeOverwrite(const ForeignChangeGuard& guard, const std::string& path, qen::Prompter& prompter,
                                   const std::string& title) {
  if (!guard.ChangedElsewhere(path)) return OverwriteAnswer::Export;
  switch (prompter.Choose(kChangedElsewhereQuestion, title, qen::MsgIcon::Exclamation, {"Export", "Reload", "Cancel"})) {
    case 0: return OverwriteAnswer::Export;
    case 1: return OverwriteAnswer::Reload;
    default: return OverwriteAnswer::Cancel;
  }
}

}  // namespace vorna
