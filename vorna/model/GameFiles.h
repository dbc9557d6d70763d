#pragma once
// Names of the files VORNA uses, below the GameFolder and next to itself.
#include "GameFileNames.h"

namespace vorna {

inline constexpr const char* kSystemFolder = "System";
inline constexpr const char* kUserIni = "User.ini";        // written by an export
inline constexpr const char* kUserIniProbe = "user.ini";   // its presence marks a GameFolder
inline constexpr const char* kDefUserIni = "DefUser.ini";  // default key bindings
inline constexpr const char* kScratchIni = "temp.ini";     // gCurrentINI while a ConfigFile opens
inline constexpr const char* kSettingsFile = "VORNA.ini";  // next to the program
inline constexpr const char* kCatalogueFile = "Artifact.dat";
inline constexpr const char* kImagesFolder = "Images";
inline constexpr const char* kOtherImage = "Other.bmp";
inline constexpr const char* kProgramTitle = "VORNA";

// Localisation extensions, tried in this order.
using qen::kLanguageExts;

}  // namespace vorna
