/*
 * Builds throwaway installations on disk, and the largest model, for the robustness tests. The
 * shipped CSV is parsed once into a list, which feeds both the catalogue bytes and the full model.
 * Each install builder copies the sample game first, then writes its program's own files beside
 * it. Roots are joined to names by plain concatenation, so a root must end in a slash.
 */
#include "ProgramFixtures.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Cp1252.h"
#include "QuotedRecords.h"
#include "catalogue/ArtifactCatalogue.h"
#include "config/ConfigFile.h"
#include "model/KeyTable.h"

namespace fs = std::filesystem;

namespace qen::robustness {

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // Missing parents are made here, so a test can name a file under saves/ without creating that
  // folder.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  // A missing file inserts no characters, just as an empty one does, so callers cannot tell the
  // two apart by the result.
  ss << in.rdbuf();
  return ss.str();
}

namespace {
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  // Without this return a blank string would pass npos to substr, which throws.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string Record(const std::string& cls, const std::string& show, const std::string& key) {
  const vorna::ArtifactRecord r = vorna::MakeArtifactRecord(cls, show, key);
  return qen::Utf8ToCp1252Lossy(r.Class_Name + r.Show_Name + r.Key_Name);
}
}  // namespace

const std::vector<ShippedArtifact>& ShippedArtifacts() {
  // Built on the first call and then shared; if the lambda throws, the next call tries again.
  static const std::vector<ShippedArtifact> list = [] {
    std::vector<ShippedArtifact> out;
    std::istringstream in(ReadFileBytes(QEN_SOURCE_DIR "/assets/artifacts.csv"));
    std::string line;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> fields;
      std::istringstream ls(line);
      std::string f;
      while (std::getline(ls, f, ',')) fields.push_back(Trim(f));
      // Quoting is not understood and other field counts are dropped: "a,b," yields two fields,
      // since getline gives nothing after the last comma.
      if (fields.size() == 3) out.push_back({fields[0], fields[1], fields[2]});
    }
    // An unreadable CSV arrives as an empty string, so this count is what reports it.
    if (out.size() < 10) throw std::runtime_error("the shipped catalogue was not found");
    return out;
  }();
  return list;
}

std::string CatalogueBytes(int extraRecords) {
  std::string bytes;
  for (const ShippedArtifact& a : ShippedArtifacts()) bytes += Record(a.className, a.showName, a.keyName);
  for (int i = 0; i < extraRecords; ++i) {
    const std::string n = std::to_string(i);
    bytes += Record("VelithInvExtra" + n, "Extra " + n, "k_Extra" + n);
  }
  return bytes;
}

void MakeGameCopy(const std::string& root) {
  fs::create_directories(root + "game");
  fs::copy(QEN_SOURCE_DIR "/sample-game", root + "game", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void MakeVornaInstall(const std::string& root, int extraCatalogueRecords) {
  MakeGameCopy(root);
  WriteFileBytes(root + "app/VORNA.ini", qen::QuotedLineWriter().Text(root + "game/").Text("0").Line());
  WriteFileBytes(root + "app/Artifact.dat", CatalogueBytes(extraCatalogueRecords));
}

void MakeTarnholdInstall(const std::string& root) {
  MakeGameCopy(root);
  WriteFileBytes(root + "tarnhold/Tarnhold.ini", qen::QuotedLineWriter().Text(root + "game/").Line());
  // The stream creates the script without execute permission; the chmod that follows lets a PATH
  // search accept it.
  WriteFileBytes(root + "bin/wine", "#!/bin/sh\nexit 0\n");
  ::chmod((root + "bin/wine").c_str(), 0755);
}

void UseStandInWine(const std::string& root) {
  const char* path = std::getenv("PATH");
  // An unset PATH adds no colon, because an empty entry would mean the current directory.
  const std::string value = root + "bin" + (path != nullptr ? std::string(":") + path : std::string());
  ::setenv("PATH", value.c_str(), 1);
}

void FullModel(vorna::HandTable& hands, vorna::KeyBindingTable& keys) {
  const auto& all = ShippedArtifacts();
  for (int h = 0; h < vorna::kHandCount; ++h)
    for (int s = 0; s < vorna::kHandSlots; ++s) {
      // h = 2, s = 1 asks for entry 7; the modulo wraps past the end of a short catalogue.
      const ShippedArtifact& a = all[static_cast<std::size_t>(h * 3 + s) % all.size()];
      hands[h][s] = vorna::HandSlot{vorna::Field(a.className, 30), vorna::Field(a.keyName, 30)};
    }
  for (int r = 0; r < vorna::kKeyCount; ++r) {
    vorna::KeyBinding& b = keys[r];
    b.ConfigKey = vorna::Field(vorna::KeyTable()[r].ConfigKey, 30);
    b.BindType = vorna::BindType::UseSpecifiedVelith;
    for (int k = 0; k < vorna::kKeySlots; ++k) {
      // Slots step by 7: key 0 asks for entries 0, 7, 14 and so on, key 1 for 1, 8, 15.
      const ShippedArtifact& a = all[static_cast<std::size_t>(r + k * 7) % all.size()];
      b.Slots[k] = vorna::KeyCommand{vorna::Field(a.className, 128), vorna::Field(a.keyName, 30)};
    }
  }
}

std::string FullConfigFileBytes() {
  vorna::HandTable hands;
  vorna::KeyBindingTable keys;
  FullModel(hands, keys);
  return vorna::FormatConfigFile(hands, keys);
}

}  // namespace qen::robustness
