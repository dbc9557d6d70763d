#pragma once
// The names a start gives the server's profile and log, both files in the
// game's System folder: the server reads and writes them there, so neither
// may name one of the game's own files.
#include <string>

#include "ServerSettings.h"

namespace tarnhold {

// Empty when name, a file in the game's System folder, is none of the game's
// own files (its main profile, the player's settings, the default bindings,
// the server tool, a localisation file, any program, library or .int file);
// otherwise why it is. Names are compared without regard to case, and with
// the dots and blanks at the end dropped, as Windows opens them.
std::string GameOwnFileReason(const std::string& name);

// Empty when fileName can name the mode's profile or log: neither it nor the
// name without the extension a typed name is given (".ini", ".log") is one
// of the game's own files, and a log's name ends in ".log" as a typed one
// does (the server writes over it). Otherwise the reason.
std::string ServerFileNameReason(FileKind kind, const std::string& fileName);

}  // namespace tarnhold
