#pragma once
// The shipped artifact catalogue, from its readable source to the bytes of
// Artifact.dat.
//
// Source: one artifact a line, "class name, display name, image key"; blanks
// around a field do not count; empty lines and lines starting with '#' are
// comments. Every record of the result is 90 bytes: class name, display name
// and image key, 30 bytes each, Windows-1252, blank-padded, cut at 30.
#include <string>
#include <string_view>
#include <vector>

namespace qen::assets {

inline constexpr std::size_t kFieldWidth = 30;
inline constexpr std::size_t kRecordLength = 3 * kFieldWidth;

struct CatalogueEntry {
  std::string className;
  std::string showName;
  std::string keyName;
  int line = 0;  // in the source, for messages
};

// The image key the catalogue dialogs give a display name: "k_" and the
// trimmed display name without any blank. ImageKeyFor is that key as stored,
// cut to the field width.
std::string FullImageKey(std::string_view showName);
std::string ImageKeyFor(std::string_view showName);

// Parses and checks the source. On a fault returns false and sets error to
// "<sourceName>:<line>: <what is wrong>"; nothing is returned half-checked.
// Refused: a line without exactly three fields, an empty class or display
// name, a name longer than the field, a character Windows-1252 cannot hold, an
// image key that breaks the rule of ImageKeyFor, and a class name, display
// name or image key used twice.
bool ParseCatalogueSource(std::string_view text, std::string_view sourceName,
                          std::vector<CatalogueEntry>& entries, std::string& error);

// The records in source order, no header and no separators.
std::string BuildArtifactDat(const std::vector<CatalogueEntry>& entries);

}  // namespace qen::assets
