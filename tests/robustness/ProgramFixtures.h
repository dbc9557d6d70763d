#pragma once
// Installations of the two programs in a folder, built from the repository's
// sample game and the catalogue that ships with VORNA:
//   <root>app/       VORNA's folder: VORNA.ini (pointing at game/), Artifact.dat
//   <root>tarnhold/  Tarnhold's folder: Tarnhold.ini (pointing at game/)
//   <root>game/      a copy of the sample game
//   <root>bin/wine   a stand-in that only has to exist (the tests never run it)
#include <string>
#include <vector>

#include "model/HandTable.h"
#include "model/KeyBinding.h"

namespace qen::robustness {

struct ShippedArtifact {
  std::string className, showName, keyName;  // UTF-8
};

// The catalogue that ships with VORNA (assets/artifacts.csv), in its order.
const std::vector<ShippedArtifact>& ShippedArtifacts();

// Artifact.dat bytes for those artifacts, followed by extra generated ones.
std::string CatalogueBytes(int extraRecords = 0);

void MakeGameCopy(const std::string& root);
void MakeVornaInstall(const std::string& root, int extraCatalogueRecords = 0);
void MakeTarnholdInstall(const std::string& root);

// Puts <root>bin first on the PATH, so that the launcher finds its "wine".
void UseStandInWine(const std::string& root);

// A model with every hand slot filled and every key bound to a sequence of
// five artifacts of the shipped catalogue: the largest configuration.
void FullModel(vorna::HandTable& hands, vorna::KeyBindingTable& keys);
// Its ConfigFile bytes.
std::string FullConfigFileBytes();

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // empty when missing

}  // namespace qen::robustness
