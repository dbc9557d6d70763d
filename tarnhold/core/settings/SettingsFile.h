#pragma once
// Tarnhold.ini next to the program: one line holding the GameFolder as a
// quoted field, ended by CR LF.
#include <string>

#include "AtomicFile.h"

namespace tarnhold {

inline constexpr const char* kSettingsFileName = "Tarnhold.ini";

std::string SettingsFilePath(const std::string& appFolder);

// The GameFolder stored in appFolder's Tarnhold.ini (the file's name must match
// exactly). A missing, empty or unreadable file gives an empty text.
std::string ReadSettingsFile(const std::string& appFolder);

// Replaces the file with one line: the folder in double quotes, CR LF.
bool WriteSettingsFile(const std::string& appFolder, const std::string& gameFolder,
                       qen::FileError* error);

}  // namespace tarnhold
