/*
 * Builds the bytes and texts that tests write to files or compare with. The functions keep the
 * order they are given and check nothing, so a test can also pass duplicates or odd values.
 */
#include "VornaTexts.h"

#include "FixedText.h"

namespace vorna::test {

std::string CatalogueBytes(const std::vector<Artifact>& records) {
  std::string bytes;
  // Records follow each other without a separator, 90 bytes each, so the nine of SmallCatalogue
  // make 810.
  for (const auto& r : records) bytes += qen::PadField(r.className, 30) + qen::PadField(r.showName, 30) + qen::PadField(r.keyName, 30);
  return bytes;
}

std::vector<Artifact> SmallCatalogue() {
  return {
      {"ClassA", "Art A", "k_ArtA"},
      {"ClassB", "Art B", "k_ArtB"},
      {"ClassC", "Art C", "k_ArtC"},
      {"ClassD", "Art D", "k_ArtD"},
      {"ClassE", "Art E", "k_ArtE"},
      {"ClassF", "Art F", "k_ArtF"},
      {"VelithInvFireball", "Fireball", "k_Fireball"},
      {"VelithInvHeal", "Heal", "k_Heal"},
      {"Seal", "Seal", "k_Seal"},
  };
}

std::string SequenceValue(const std::string& letters) {
  std::string value;
  for (char c : letters) value += std::string("UseSpecifiedVelith Class") + c + " | ";
  // The release command closes the value without a trailing bar; with no letters it stands alone.
  return value + "OnRelease CeaseUsingVelith";
}

std::string InputSection(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out = "[Engine.Input]\r\n";
  for (const auto& [k, v] : values) out += k + "=" + v + "\r\n";
  return out;
}

std::string HandSection(const std::vector<std::pair<int, std::string>>& entries) {
  std::string out = "[QEN.QENPlayer]\r\n";
  // The numbers come from the caller, so gaps such as 0 and 5 are possible.
  for (const auto& [n, v] : entries) out += "VelithHandOrder[" + std::to_string(n) + "]=" + v + "\r\n";
  return out;
}

}  // namespace vorna::test
