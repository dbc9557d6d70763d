#pragma once
// A saved server configuration as a file: the record of one mode at the start
// of the file (ConfigRecords), saved atomically and readable by its owner
// only, loaded with every check a record must pass before it is used.
#include <optional>
#include <string>

#include "AtomicFile.h"
#include "ServerSettings.h"

namespace tarnhold {

// Writes s as the mode's record at the start of the file named name (blanks
// around the name ignored); a longer file keeps its bytes beyond the record.
// False, with *error naming the file and the reason, when the game folder is
// too long for its field (nothing is written) or the file cannot be read or
// written.
bool SaveConfigFile(Mode mode, const std::string& name, const ServerSettings& s, qen::FileError* error);

// The settings of the file's record: base with the record's fields, list
// indexes and flags other than 0 and 1 read as set, a Citadel record's
// up-down values brought into their ranges. nullopt, with *error, when the
// file does not exist (it is not created), cannot be read, is shorter than
// one record, or holds a text that cannot stand on one line of a profile.
std::optional<ServerSettings> LoadConfigFile(Mode mode, const std::string& name, const ServerSettings& base,
                                             qen::FileError* error);

}  // namespace tarnhold
