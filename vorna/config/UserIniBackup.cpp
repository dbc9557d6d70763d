#include "config/UserIniBackup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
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

UserIniBackup::Pending::Pending(Pending&& other) noexcept
    : owner_(other.owner_),
      ok_(other.ok_),
      existed_(other.existed_),
      target_(std::move(other.target_)),
      copy_(std::move(other.copy_)),
      bytes_(std::move(other.bytes_)),
      madeFolder_(std::move(other.madeFolder_)) {
  other.owner_ = nullptr;
}

UserIniBackup::Pending::~Pending() {
  if (owner_ == nullptr) return;
  std::string now;
  const bool exists = qen::FileExists(target_);
  const bool unchanged = existed_ ? exists && qen::ReadWholeFile(target_, now) && now == bytes_ : !exists;
  if (!unchanged) return;
  if (!copy_.empty()) qen::RemoveFile(copy_);
  std::error_code ec;
  if (!madeFolder_.empty()) fs::remove(qen::detail::ToFsPath(madeFolder_), ec);  // only when empty
  owner_->copied_.erase(target_);
}

UserIniBackup::Pending UserIniBackup::BeforeWrite(const std::string& dataFolder, const std::string& target,
                                                  qen::FileError* error, const std::string* asRead) {
  Pending pending;
  if (copied_.count(target) != 0) {
    pending.ok_ = true;
    return pending;
  }
  pending.target_ = target;
  // Nothing there yet (or not a file): nothing to keep.
  if (!qen::FileExists(target)) {
    copied_.insert(target);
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

  const std::string folder = qen::WithTrailingSeparator(dataFolder) + kBackupFolder;
  std::error_code ec;
  if (!qen::DirectoryExists(folder)) pending.madeFolder_ = folder;
  fs::create_directories(qen::detail::ToFsPath(folder), ec);
  if (ec || !qen::DirectoryExists(folder)) {
    if (error) *error = qen::FileError{folder, ec ? ec.message() : std::string("it is not a folder")};
    return pending;
  }
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::string name;
  for (int n = 1;; ++n) {
    name = CopyName(now, n);
    if (qen::FindEntryNoCase(folder, name).empty()) break;
  }
  const std::string copy = qen::WithTrailingSeparator(folder) + name;
  if (!qen::WriteFileAtomic(copy, pending.bytes_, error)) {
    if (!pending.madeFolder_.empty()) fs::remove(qen::detail::ToFsPath(folder), ec);
    return pending;
  }
  copied_.insert(target);
  pending.copy_ = copy;
  pending.ok_ = true;
  pending.owner_ = this;

  // The newest ten stay; a copy that cannot be removed is left for next time.
  const std::vector<std::string> copies = CopiesIn(folder);
  for (std::size_t i = 0; i + kBackupsKept < copies.size(); ++i)
    qen::RemoveFile(qen::WithTrailingSeparator(folder) + copies[i]);
  return pending;
}

}  // namespace vorna
