#pragma once
// A VORNA set up once per fuzz process: a program folder with VORNA.ini and a
// small catalogue, a game folder with System/User.ini, and the main form
// started on them. The form is reused from input to input, as the program
// reuses it from file to file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "FuzzSupport.h"
#include "QuotedRecords.h"
#include "ScriptedPrompter.h"
#include "catalogue/ArtifactCatalogue.h"
#include "form/MainForm.h"

namespace qen::fuzz {

struct CatalogueEntry {
  const char* className;
  const char* showName;
  const char* keyName;
};

// Class names in Windows-1252 where they leave ASCII, as the file holds them.
inline constexpr CatalogueEntry kFuzzCatalogue[] = {
    {"VelithInvFireball", "Fireball", "k_Fireball"},
    {"VelithInvHeal", "Heal", "k_Heal"},
    {"VelithInvShield", "Shield", "k_Shield"},
    {"Seal", "Seal", "k_Seal"},
    {"VelithInvEclair\xc3\xa9", "\xc3\x89" "clair \xe2\x82\xac", "k_\xc3\x89" "clair\xe2\x82\xac"},
    {"A", "Short", "k_Short"},
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr, "cannot create a fixture file", path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

struct VornaFixture {
  std::string app = ScratchFolder() + "app/";
  std::string game = ScratchFolder() + "game/";
  std::string userIni = game + "System/User.ini";
  qen::ScriptedPrompter prompter;
  vorna::MainForm form{prompter, app};

  VornaFixture() {
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(game + "System");
    WriteBytes(app + "VORNA.ini", qen::QuotedLineWriter().Text(game).Text("0").Line());
    WriteBytes(userIni, "[Engine.Input]\r\n");
    vorna::ArtifactCatalogue catalogue(app + "Artifact.dat");
    int n = 0;
    for (const CatalogueEntry& e : kFuzzCatalogue) {
      qen::FileError error;
      Check(catalogue.Append(vorna::MakeArtifactRecord(e.className, e.showName, e.keyName), n++, &error),
            "cannot write the fixture catalogue", error.Describe());
    }
    form.StartUp();
    Check(form.catalogue().state().gLastRecord == n, "the fixture catalogue was not counted");
    Check(!form.state().gCurrentINI.empty(), "the fixture game folder was not taken");
  }
};

inline VornaFixture& Vorna() {
  static VornaFixture* fixture = new VornaFixture();
  return *fixture;
}

}  // namespace qen::fuzz
