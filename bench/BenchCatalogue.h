#pragma once
// What the VORNA benchmarks share: a catalogue of 2,000 records made of the
// shipped ones and additions a user might make.
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qen::bench {

inline constexpr int kRecordsAtScale = 2000;

// A catalogue field: 30 bytes, padded with spaces.
inline std::string Field(const std::string& text) {
  std::string field = text.substr(0, 30);
  field.resize(30, ' ');
  return field;
}

// Names a user might give the artifacts they add: two words each, the class
// name and image key made from them as the Add Artifact dialog makes a key.
inline std::string UserAdditions(int count) {
  static const std::array<const char*, 50> kFirst = {
      "Amber",  "Ashen",   "Bramble", "Cinder", "Copper", "Dusk",    "Ember",   "Fallow", "Fern",    "Flint",
      "Frost",  "Gale",    "Gloam",   "Hollow", "Iron",   "Ivy",     "Jade",    "Kestrel", "Lantern", "Lichen",
      "Marsh",  "Mist",    "Moss",    "Nettle", "Oaken",  "Obsidian", "Pale",   "Pewter", "Quartz",  "Rain",
      "Reed",   "Rowan",   "Rust",    "Sable",  "Salt",   "Shale",   "Silt",    "Sorrel", "Storm",   "Tallow",
      "Thorn",  "Umber",   "Vale",    "Willow", "Wisp",   "Wren",    "Yarrow",  "Zephyr", "Briar",   "Cobalt"};
  static const std::array<const char*, 50> kSecond = {
      "Ward",    "Lance",   "Veil",    "Mantle", "Spark",  "Beacon", "Bulwark", "Charm",   "Circlet", "Cord",
      "Crest",   "Dirge",   "Echo",    "Fang",   "Flare",  "Focus",  "Glyph",   "Grasp",   "Halo",    "Hymn",
      "Knot",    "Lash",    "Lens",    "Mirror", "Mote",   "Nail",   "Orb",     "Pulse",   "Quill",   "Rune",
      "Sigil",   "Snare",   "Spire",   "Spur",   "Surge",  "Talon",  "Tide",    "Token",   "Torch",   "Totem",
      "Trace",   "Vessel",  "Vigil",   "Wake",   "Weave",  "Whorl",  "Wick",    "Wing",    "Writ",    "Cairn"};
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    const std::string first = kFirst[static_cast<std::size_t>(n % 50)];
    const std::string second = kSecond[static_cast<std::size_t>((n / 50 + n) % 50)];
    const std::string show = first + " " + second;
    bytes += Field("VelithInv" + first + second) + Field(show) + Field("k_" + first + second);
  }
  return bytes;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds to the catalogue at this path as many user additions as make it
// kRecordsAtScale records long (90 bytes each).
inline void GrowCatalogueToScale(const std::filesystem::path& catalogue) {
  const std::string shipped = ReadAll(catalogue);
  const int additions = kRecordsAtScale - static_cast<int>(shipped.size() / 90);
  std::ofstream(catalogue, std::ios::binary) << shipped << UserAdditions(additions);
}

}  // namespace qen::bench
