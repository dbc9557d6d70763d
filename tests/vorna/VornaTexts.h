#pragma once
// Texts the VORNA core tests build their files from: catalogue records and
// the sections of a game configuration file.
#include <string>
#include <utility>
#include <vector>

namespace vorna::test {

struct Artifact {
  std::string className, showName, keyName;
};

// The catalogue bytes for records (each field blank-padded to 30).
std::string CatalogueBytes(const std::vector<Artifact>& records);

// A catalogue of a few artifacts the tests use by name: A, B, C, D, E, F
// (classes "ClassA".. with display names "Art A".. and keys "k_ArtA"..), plus
// the built-in Fireball, Heal and Seal.
std::vector<Artifact> SmallCatalogue();

// A sequence key's value: "UseSpecifiedVelith ClassA | ... | OnRelease
// CeaseUsingVelith" for the letters "A...".
std::string SequenceValue(const std::string& letters);

// "[Engine.Input]" lines for key=value pairs, CR LF.
std::string InputSection(const std::vector<std::pair<std::string, std::string>>& values);
// "[QEN.QENPlayer]" with VelithHandOrder[n]=value for the given entries.
std::string HandSection(const std::vector<std::pair<int, std::string>>& entries);

}  // namespace vorna::test
