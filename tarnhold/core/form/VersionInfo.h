#pragma once
// The program's version information, as the About box shows it (its rights
// line is both programs', QenIdentity.h).
#include <string>

namespace tarnhold {

inline constexpr const char* kProductName = "Quendral Server Configuration Utility";
// The numbers come from the build (tarnhold/CMakeLists.txt).
#ifndef TARNHOLD_VERSION_MAJOR
#error "the build defines TARNHOLD_VERSION_MAJOR, _MINOR, _REVISION and TARNHOLD_FILE_VERSION"
#endif
inline constexpr const char* kFileVersion = TARNHOLD_FILE_VERSION;
inline constexpr int kVersionMajor = TARNHOLD_VERSION_MAJOR;
inline constexpr int kVersionMinor = TARNHOLD_VERSION_MINOR;
inline constexpr int kVersionRevision = TARNHOLD_VERSION_REVISION;
inline constexpr const char* kComments =
    "This is a front end for creating and starting Quendral Arena and Citadel servers.";
inline constexpr const char* kCreditLine = "By: the Quendral tools team";
inline constexpr const char* kSupportLine = "Send error reports and suggestions to the Quendral tools team's issue tracker.";

// "ver." then the major and the minor version, each with the leading blank of
// a number's sign place: 1.00 gives "ver. 1. 0".
std::string VersionLabel(int major, int minor);

}  // namespace tarnhold
