#pragma once
// The value of an environment variable as text; an unset variable reads as
// empty.
#include <cstdlib>
#include <string>

namespace qen {

inline std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

}  // namespace qen
