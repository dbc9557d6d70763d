/*
 * Builds the version label, where a negative number gets its minus in place of the leading blank.
 */
#include "VersionInfo.h"

namespace tarnhold {

std::string VersionLabel(int major, int minor) {
  auto number = [](int n) { return (n < 0 ? "" : " ") + std::to_string(n); };
  return "ver." + number(major) + "." + number(minor);
}

}  // namespace tarnhold
