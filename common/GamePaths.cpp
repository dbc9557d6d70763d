#include "GamePaths.h"

#include <algorithm>
#include <system_error>

#include "FsPath.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qen {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// The name's UTF-8 bytes with ASCII and the Latin-1 letters in one case
// (file names are UTF-8 text).
std::string CaseMapped(const std::string& name, bool upper) {
  // Lower case is upper case plus 0x20, for A..Z and for U+00C0..U+00DE
  // (except U+00D7), which are C3 80..C3 9E in UTF-8.
  const unsigned char from = upper ? 'a' : 'A', to = upper ? 'z' : 'Z';
  const unsigned char from2 = upper ? 0xA0 : 0x80, to2 = upper ? 0xBE : 0x9E, not2 = upper ? 0xB7 : 0x97;
  const int shift = upper ? -0x20 : 0x20;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= from && c <= to) {
      out += static_cast<char>(c + shift);
    } else if (c == 0xC3 && i + 1 < name.size()) {
      auto c2 = static_cast<unsigned char>(name[i + 1]);
      if (c2 >= from2 && c2 <= to2 && c2 != not2) c2 = static_cast<unsigned char>(c2 + shift);
      out += static_cast<char>(c);
      out += static_cast<char>(c2);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string FoldName(const std::string& name) { return CaseMapped(name, false); }

bool WildcardMatch(const std::string& pattern, const std::string& text) {
  std::size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      // '?' stands for one byte; a non-ASCII character takes all its bytes.
      if (pattern[p] == '?' && (static_cast<unsigned char>(text[t]) & 0xC0) == 0xC0) {
        ++t;
        while (t < text.size() && (static_cast<unsigned char>(text[t]) & 0xC0) == 0x80) ++t;
        ++p;
        continue;
      }
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return WithTrailingSeparator(folder) + name;
}

std::vector<std::string> SplitComponents(const std::string& text) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (c == '/' || c == PathSeparator()) {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

}  // namespace

char PathSeparator() {
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

std::string WithTrailingSeparator(const std::string& folder) {
  if (folder.empty()) return folder;
  std::size_t e = folder.size();
  while (e > 0 && IsSeparator(folder[e - 1])) --e;
  return folder.substr(0, e) + PathSeparator();
}

std::string AbsoluteFolder(const std::string& folder) {
  if (folder.empty()) return folder;
#ifdef _WIN32
  // A network path (\\server\share\...) is absolute already; the C++
  // library would take it for a path on the current drive.
  const auto separator = [&folder](std::size_t i) { return folder[i] == '\\' || folder[i] == '/'; };
  if (folder.size() > 2 && separator(0) && separator(1)) return WithTrailingSeparator(folder);
#endif
  std::error_code ec;
  const fs::path absolute = fs::absolute(detail::ToFsPath(folder), ec);
  return WithTrailingSeparator(ec ? folder : detail::FromFsPath(absolute));
}

std::string FindEntryNoCase(const std::string& folder, const std::string& name) {
  if (name.empty()) return {};
#ifdef _WIN32
  // Windows differs on purpose: its file systems hold one entry per name
  // whatever its case and match names with their own case table (all of
  // Unicode, where FoldName knows the Latin letters only). The file system
  // answers, with the name as stored.
  if (name.find_first_of("*?/\\") != std::string::npos) return {};  // a pattern or a path, not a name
  const fs::path query = detail::ToFsPath(WithTrailingSeparator(folder.empty() ? std::string(".") : folder) + name);
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileExW(query.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return {};
  FindClose(h);
  return detail::FromFsPath(fs::path(found.cFileName));
#else
  const fs::path dir = detail::ToFsPath(folder.empty() ? std::string(".") : folder);
  std::error_code ec;
  if (fs::exists(dir / detail::ToFsPath(name), ec)) {
    // An exact spelling wins, but only when the folder really holds that name
    // (a case-insensitive file system finds any spelling).
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      if (detail::FromFsPath(it->path().filename()) == name) return name;
    }
  }
  const std::string want = FoldName(name);
  std::string best;
  bool found = false;
  ec.clear();
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = detail::FromFsPath(it->path().filename());
    if (FoldName(entry) == want && (!found || entry < best)) {
      best = entry;
      found = true;
    }
  }
  return best;
#endif
}

std::string ResolveNoCase(const std::string& folder, const std::vector<std::string>& components) {
  std::string path = folder;
  bool exists = true;
  for (const std::string& given : components) {
    for (const std::string& part : SplitComponents(given)) {
      std::string use = part;
      if (exists) {
        const std::string found = FindEntryNoCase(path, part);
        if (found.empty()) {
          exists = false;
        } else {
          use = found;
        }
      }
      path = JoinPath(path, use);
    }
  }
  return path;
}

std::vector<std::string> ListMatching(const std::string& folder, const std::string& pattern) {
  // "*.*" lists every file, names without a dot too.
  const std::string pat = FoldName(pattern == "*.*" ? std::string("*") : pattern);
  std::vector<std::pair<std::string, std::string>> found;  // upper case, stored
  std::error_code ec;
  const fs::path dir = detail::ToFsPath(folder.empty() ? std::string(".") : folder);
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code sec;
    if (!it->is_regular_file(sec)) continue;
    std::string name = detail::FromFsPath(it->path().filename());
    if (WildcardMatch(pat, FoldName(name))) found.emplace_back(CaseMapped(name, true), std::move(name));
  }
  // Windows (NTFS) lists a folder by the upper-case form of each name,
  // compared code unit by code unit: "ArenaCanyon" before "arena_ruins", as
  // 'C' comes before '_'. (UTF-8 bytes order as UTF-16 code units do, except
  // characters beyond U+FFFF against U+E000..U+FFFF, which map names do not use.)
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(detail::ToFsPath(path), ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(detail::ToFsPath(path), ec);
}

long long FileSize(const std::string& path) {
  if (!FileExists(path)) return -1;
  std::error_code ec;
  const auto size = fs::file_size(detail::ToFsPath(path), ec);
  return ec ? -1 : static_cast<long long>(size);
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  const fs::path p = detail::ToFsPath(path);
  fs::remove(p, ec);
  return !fs::exists(fs::symlink_status(p, ec));
}

std::string ProgramFolder() {
#ifdef _WIN32
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return WithTrailingSeparator(detail::FromFsPath(fs::path(buf).parent_path()));
#else
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithTrailingSeparator(detail::FromFsPath(fs::current_path(ec)));
  return WithTrailingSeparator(detail::FromFsPath(exe.parent_path()));
#endif
}

}  // namespace qen
