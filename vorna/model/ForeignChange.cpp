#include "model/ForeignChange.h"

#include "AtomicFile.h"

namespace vorna {

namespace {
// No file has this size: a stamp that no file now matches.
constexpr long long kUnsettledSize = -1;

std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}
}  // namespace

std::string ForeignChangeGuard::Key(const std::string& path) {
  // The file's name and its folder's (System/system): the game may make
  // both where VORNA found neither.
  std::string key = path;
#ifdef _WIN32
  // Windows takes either separator and any case for the whole path.
  for (char& c : key) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
#endif
  std::size_t from = key.find_last_of("/\\");
  if (from != std::string::npos && from > 0) from = key.find_last_of("/\\", from - 1);
  for (std::size_t i = from == std::string::npos ? 0 : from + 1; i < key.size(); ++i)
    if (key[i] >= 'A' && key[i] <= 'Z') key[i] = static_cast<char>(key[i] - 'A' + 'a');
  return key;
}

void ForeignChangeGuard::Seen(const std::string& path, const FileStamp& stamp, std::optional<std::string_view> bytes) {
  Sight& sight = seen_[Key(path)];
  sight.stamp = stamp;
  sight.digest = bytes ? std::optional<std::uint64_t>(Digest(*bytes)) : std::nullopt;
}

void ForeignChangeGuard::SeenUnsettled(const std::string& path) {
  FileStamp unsettled;
  unsettled.exists = true;
  unsettled.size = kUnsettledSize;
  seen_[Key(path)] = Sight{unsettled, std::nullopt};
}

bool ForeignChangeGuard::ChangedElsewhere(const std::string& path) const {
  const auto it = seen_.find(Key(path));
  if (it == seen_.end()) return false;
  // A file that is gone holds nothing a write could overwrite.
  const FileStamp now = StampOf(path);
  if (!now.exists) return false;
  // Identity, size and write time tell a new content; the change time also
  // moves with a change of the file's permissions, which is no new content.
  const FileStamp& then = it->second.stamp;
  if (!then.exists || now.device != then.device || now.inode != then.inode || now.size != then.size ||
      now.mtimeNs != then.mtimeNs)
    return true;
  // Rewritten in place to the same size within one tick of the file
  // system's clock: only the bytes tell.
  // A file that cannot be read now is not known to be the same; one that
  // another program holds open is left to the write, which reads it whole
  // first and says so when it cannot.
  if (!it->second.digest) return false;
  std::string bytes;
  qen::FileError error;
  if (!qen::ReadWholeFile(path, bytes, &error)) return !error.inUse;
  return Digest(bytes) != *it->second.digest;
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
