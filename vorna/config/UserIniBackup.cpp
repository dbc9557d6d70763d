#include "config/UserIniBackup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>

#include "FsPath.h"
#include "GamePaths.h"

#ifndef _WIN32
#include <unistd.h>
#endif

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

std::string Reason(int err) {
  const std::error_code ec(err, std::generic_category());
  return ec.message();
}

// Writes bytes into a new file path: a ".part" file first, synced, then
// renamed, so a copy under its final name is always whole. (The copy is
// VORNA's own new file; the user's files go through WriteFileAtomic.)
bool WriteCopy(const std::string& path, const std::string& bytes, qen::FileError* error) {
  const std::string part = path + ".part";
  auto fail = [&](int err) {
    std::error_code ec;
    fs::remove(qen::detail::ToFsPath(part), ec);
    if (error) *error = qen::FileError{path, Reason(err)};
    return false;
  };
#ifdef _WIN32
  std::FILE* out = _wfopen(qen::detail::ToFsPath(part).c_str(), L"wb");
#else
  std::FILE* out = std::fopen(part.c_str(), "wb");
#endif
  if (out == nullptr) return fail(errno);
  int err = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) err = errno ? errno : EIO;
#ifndef _WIN32
  if (err == 0 && fsync(fileno(out)) != 0) err = errno;
#endif
  if (std::fclose(out) != 0 && err == 0) err = errno ? errno : EIO;
  if (err != 0) return fail(err);
  std::error_code ec;
  fs::rename(qen::detail::ToFsPath(part), qen::detail::ToFsPath(path), ec);
  if (ec) return fail(ec.value());
  return true;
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

bool UserIniBackup::BeforeWrite(const std::string& dataFolder, const std::string& target, qen::FileError* error) {
  if (copied_.count(target) != 0) return true;
  // Nothing there yet (or not a file): nothing to keep, and the write after
  // this one no longer finds the user's own file either.
  if (!qen::FileExists(target)) {
    copied_.insert(target);
    return true;
  }
  std::string bytes;
  if (!qen::ReadWholeFile(target, bytes, error)) return false;

  const std::string folder = qen::WithTrailingSeparator(dataFolder) + kBackupFolder;
  std::error_code ec;
  fs::create_directories(qen::detail::ToFsPath(folder), ec);
  if (ec || !qen::DirectoryExists(folder)) {
    if (error) *error = qen::FileError{folder, ec ? ec.message() : std::string("it is not a folder")};
    return false;
  }
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::string name;
  for (int n = 1;; ++n) {
    name = CopyName(now, n);
    if (qen::FindEntryNoCase(folder, name).empty()) break;
  }
  if (!WriteCopy(qen::WithTrailingSeparator(folder) + name, bytes, error)) return false;
  copied_.insert(target);

  // The newest ten stay; a copy that cannot be removed is left for next time.
  const std::vector<std::string> copies = CopiesIn(folder);
  for (std::size_t i = 0; i + kBackupsKept < copies.size(); ++i)
    qen::RemoveFile(qen::WithTrailingSeparator(folder) + copies[i]);
  return true;
}

}  // namespace vorna
