#pragma once
// The server profile: an INI file in the game's System folder, started as a
// copy of the game's qen.ini, into which a start writes the mode's settings.
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "ServerSettings.h"

namespace tarnhold {

struct ProfileWrite {
  std::string section;
  std::string key;
  std::string value;  // UTF-8
  bool operator==(const ProfileWrite&) const = default;
};

// The writes of WriteArenaProfile and WriteCitadelProfile, in their order.
std::vector<ProfileWrite> ArenaProfileWrites(const ServerSettings& s);
std::vector<ProfileWrite> CitadelProfileWrites(const ServerSettings& s);

enum class ProfileResult { Written, NoMainProfile, ReadFailed, WriteFailed };

// SeedNewProfile, then the writes, saved once: a profile that does not exist
// yet starts as a copy of systemFolder's qen.ini. Either the whole new profile
// is there afterwards or the old file is left as it was. *error names the file
// and the reason on failure.
ProfileResult WriteServerProfile(const std::string& systemFolder, const std::string& profileName,
                                 const std::vector<ProfileWrite>& writes, qen::FileError* error);

// Path of a file in the System folder, reusing an existing name of another case.
std::string SystemFile(const std::string& systemFolder, const std::string& name);

}  // namespace tarnhold
