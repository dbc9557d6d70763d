#pragma once
// std::filesystem paths from and to the UTF-8 text the programs keep in
// memory.
#include <filesystem>
#include <string>

namespace qen::detail {

inline std::filesystem::path ToFsPath(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return std::filesystem::path(utf8);
#endif
}

inline std::string FromFsPath(const std::filesystem::path& p) {
#ifdef _WIN32
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
#else
  return p.string();
#endif
}

}  // namespace qen::detail
