#include "config/UserIniBackup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>

#include "FsPath.h"
#include "GamePaths.h"


namespace fs = std::filesystem;

namespace vorna {
namespace {

constexpr const char* kPrefix = "User-";
constexpr const char* kExtension = ".ini";

// The order of a copy's name: its date and time, then its number; nullopt
// for a name VORNA does not give.
std::optional<std::tuple<std::string, int>> CopyOrder(const std::string& name) {
  // User-YYYY-MM-DD_HH-MM-SS[_n].ini
  const std::string prefix = kPrefix, ext = kExtension;
  constexpr std::size_t kStamp = 19;
  if (name.size() < prefix.size() + kStamp + ext.size()) return std::nullopt;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return std::nullopt;
  const std::string stamp = name.substr(prefix.size(), kStamp);
  static const char* kShape = "dddd-dd-dd_dd-dd-dd";
  for (std::size_t i = 0; i < kStamp; ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if ((kShape[i] == 'd') != digit || (!digit && stamp[i] != kShape[i])) return std::nullopt;
  }
  const std::string rest = name.substr(prefix.size() + kStamp, name.size() - prefix.size() - kStamp - ext.size());
  int n = 1;
  if (!rest.empty()) {
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '_') return std::nullopt;
    n = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
      n = n * 10 + (rest[i] - '0');
    }
  }
  return std::make_tuple(stamp, n);
}

// One character of a folder's name as a file name may hold it on every
// system: letters outside ASCII stay, the characters Windows refuses in a
// name, control characters and bytes that are no UTF-8 become "_".
void AppendSafe(std::string& out, std::string_view name) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      const bool refused = c < 0x20 || c == 0x7f || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) !=
                                                             std::string_view::npos;
      out += refused ? '_' : static_cast<char>(c);
      ++i;
      continue;
    }
    // The length of a well-formed UTF-8 sequence starting here, else 0.
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n != 0 && i + n <= name.size()) {
      for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) n = 0;
      // No overlong forms, no surrogates, nothing beyond U+10FFFF.
      if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) n = 0;
      if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) n = 0;
      // The C1 control characters (U+0080 to U+009F).
      if (n == 2 && c == 0xC2 && byte(i + 1) < 0xA0) n = 0;
    } else {
      n = 0;
    }
    if (n == 0) {
      out += '_';
      ++i;
    } else {
      out.append(name.substr(i, n));
      i += n;
    }
  }
}

// A UTF-8 text cut to at most max bytes, never inside a character.
std::string CutUtf8(std::string text, std::size_t max) {
  if (text.size() <= max) return text;
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The game folder as one text per folder: no trailing separator and, on
// Windows, one separator and one case (the same folder either way).
std::string SameFolderText(const std::string& folder) {
  std::string text = folder;
  while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
#ifdef _WIN32
  for (char& c : text) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
#endif
  return text;
}

std::uint32_t PathHash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

constexpr std::size_t kFolderLabelBytes = 48;

}  // namespace

std::string UserIniBackup::CopyName(std::time_t t, int n) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string name = std::string(kPrefix) + stamp;
  if (n > 1) name += "_" + std::to_string(n);
  return name + kExtension;
}

std::vector<std::string> UserIniBackup::CopiesIn(const std::string& folder) {
  std::vector<std::pair<std::tuple<std::string, int>, std::string>> found;
  for (const std::string& name : qen::ListMatching(folder, std::string(kPrefix) + "*" + kExtension)) {
    if (const auto order = CopyOrder(name)) found.emplace_back(*order, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

std::string UserIniBackup::FolderName(const std::string& gameFolder) {
  std::vector<std::string_view> parts;
  const std::string_view path(gameFolder);
  for (std::size_t i = 0; i < path.size();) {
    std::size_t j = i;
    while (j < path.size() && !IsSeparator(path[j])) ++j;
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  std::string label;
  const std::size_t from = parts.size() > 2 ? parts.size() - 2 : 0;
  for (std::size_t i = from; i < parts.size(); ++i) {
    std::string part;
    AppendSafe(part, parts[i]);
    // Blanks at either end are lost on Windows; a leading dot hides a folder.
    const std::size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    part = part.substr(first, part.find_last_not_of(' ') - first + 1);
    if (part[0] == '.') part[0] = '_';
    if (!label.empty()) label += '_';
    label += part;
  }
  label = CutUtf8(label, kFolderLabelBytes);
  if (label.empty()) label = "game";
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(PathHash(SameFolderText(gameFolder))));
  return label + "-" + hash;
}

std::string UserIniBackup::FolderFor(const std::string& dataFolder, const std::string& gameFolder) {
  if (gameFolder.empty()) return {};
  return qen::WithTrailingSeparator(qen::WithTrailingSeparator(dataFolder) + kBackupFolder) + FolderName(gameFolder);
}

UserIniBackup::Pending::Pending(Pending&& other) noexcept
    : owner_(other.owner_),
      ok_(other.ok_),
      existed_(other.existed_),
      target_(std::move(other.target_)),
      copy_(std::move(other.copy_)),
      firstCopy_(std::move(other.firstCopy_)),
      bytes_(std::move(other.bytes_)),
      madeFolders_(std::move(other.madeFolders_)),
      keptBefore_(std::move(other.keptBefore_)),
      written_(std::move(other.written_)) {
  other.owner_ = nullptr;
}

namespace {
void RemoveFolders(const std::vector<std::string>& folders) {
  std::error_code ec;
  for (const std::string& folder : folders) fs::remove(qen::detail::ToFsPath(folder), ec);  // only when empty
}
}  // namespace

UserIniBackup::Pending::~Pending() {
  if (owner_ == nullptr) return;
  Safe& safe = owner_->safe_[target_];
  // A write that replaced the content: the file holds VORNA's bytes now.
  if (written_ && !(existed_ && *written_ == bytes_)) {
    safe.written = std::move(written_);
    return;
  }
  // Nothing was replaced (the write failed, was overtaken by another
  // program's, which then holds the file, or wrote the same bytes): the
  // copies made for it go again, and the content counts as not kept.
  if (copy_.empty()) return;
  qen::RemoveFile(copy_);
  if (!firstCopy_.empty()) qen::RemoveFile(firstCopy_);
  RemoveFolders(madeFolders_);
  safe.kept = std::move(keptBefore_);
}

UserIniBackup::Pending UserIniBackup::BeforeWrite(const std::string& dataFolder, const std::string& gameFolder,
                                                  const std::string& target, qen::FileError* error,
                                                  const std::string* asRead) {
  Pending pending;
  pending.target_ = target;
  // Nothing there yet (or not a file): nothing to keep.
  if (!qen::FileExists(target)) {
    pending.ok_ = true;
    pending.owner_ = this;
    return pending;
  }
  pending.existed_ = true;
  if (asRead != nullptr) {
    pending.bytes_ = *asRead;
  } else if (!qen::ReadWholeFile(target, pending.bytes_, error)) {
    return pending;
  }
  // VORNA's own last write, or a content already kept: safe as it is.
  Safe& safe = safe_[target];
  if ((safe.written && *safe.written == pending.bytes_) || (safe.kept && *safe.kept == pending.bytes_)) {
    pending.ok_ = true;
    pending.owner_ = this;
    return pending;
  }

  const std::string backups = qen::WithTrailingSeparator(dataFolder) + kBackupFolder;
  const std::string folder = FolderFor(dataFolder, gameFolder.empty() ? target : gameFolder);
  for (const std::string& f : {folder, backups})
    if (!qen::DirectoryExists(f)) pending.madeFolders_.push_back(f);
  std::error_code ec;
  fs::create_directories(qen::detail::ToFsPath(folder), ec);
  if (ec || !qen::DirectoryExists(folder)) {
    if (error) *error = qen::FileError{folder, ec ? ec.message() : std::string("it is not a folder")};
    RemoveFolders(pending.madeFolders_);
    return pending;
  }
  // The first copy ever made for this game also stays as it was before VORNA.
  const bool first = qen::FindEntryNoCase(folder, kBeforeVornaCopy).empty() && CopiesIn(folder).empty();
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::string name;
  for (int n = 1;; ++n) {
    name = CopyName(now, n);
    if (qen::FindEntryNoCase(folder, name).empty()) break;
  }
  const std::string copy = qen::WithTrailingSeparator(folder) + name;
  const std::string firstCopy = first ? qen::WithTrailingSeparator(folder) + kBeforeVornaCopy : std::string();
  if (!qen::WriteFileAtomic(copy, pending.bytes_, error)) {
    RemoveFolders(pending.madeFolders_);
    return pending;
  }
  if (first && !qen::WriteFileAtomic(firstCopy, pending.bytes_, error)) {
    qen::RemoveFile(copy);
    RemoveFolders(pending.madeFolders_);
    return pending;
  }
  pending.copy_ = copy;
  pending.firstCopy_ = firstCopy;
  pending.keptBefore_ = std::move(safe.kept);
  safe.kept = pending.bytes_;
  pending.ok_ = true;
  pending.owner_ = this;

  // The newest ten stay; a copy that cannot be removed is left for next time.
  const std::vector<std::string> copies = CopiesIn(folder);
  for (std::size_t i = 0; i + kBackupsKept < copies.size(); ++i)
    qen::RemoveFile(qen::WithTrailingSeparator(folder) + copies[i]);
  return pending;
}

}  // namespace vorna
