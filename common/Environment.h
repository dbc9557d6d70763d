#pragma once
// The value of an environment variable as UTF-8 text; an unset variable reads
// as empty. On Windows the variable is read in UTF-16 (the 8-bit form holds
// only the letters of the system's code page: a user named José or Иван would
// get a name that is no folder).
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <cwchar>
#include <filesystem>

#include "FsPath.h"
#endif

namespace qen {

inline std::string Env(const char* name) {
#ifdef _WIN32
  std::wstring wide;
  for (const char* p = name; *p != '\0'; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  const wchar_t* v = _wgetenv(wide.c_str());
  return v == nullptr ? std::string() : detail::FromFsPath(std::filesystem::path(std::wstring(v)));
#else
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
#endif
}

}  // namespace qen
