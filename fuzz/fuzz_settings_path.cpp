// The stored form of a folder in the settings files and saved records.
// For any bytes a file holds, reading the form never gives a NUL (which no
// file system takes in a name) and never fails: as the bare function, on the
// file's bytes as the readers see them, and through the two settings files
// (Tarnhold.ini, VORNA.ini). For any folder name: the stored form's bytes
// hold no CR, LF, NUL or '"' (each would end the line or the quoted field),
// StoredPathLength counts exactly those bytes, and reading them gives the
// name back exactly, as does the form earlier versions wrote (every byte
// outside printable ASCII, and '%' and '"', as %XX); through the settings
// files too (VORNA keeps the folder without surrounding blanks).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "FuzzSupport.h"
#include "QuotedRecords.h"
#include "ScriptedPrompter.h"
#include "SettingsPath.h"
#include "VornaFixture.h"
#include "config/GameConfig.h"
#include "model/GameFiles.h"
#include "model/GameFolder.h"
#include "SettingsFile.h"

using qen::fuzz::Check;

namespace {

struct Folders {
  std::string tarnhold = qen::fuzz::ScratchFolder() + "tarnhold/";
  std::string vorna = qen::fuzz::ScratchFolder() + "vorna/";
  qen::ScriptedPrompter prompter;
  vorna::GameConfig config{prompter};
  Folders() {
    std::filesystem::create_directories(tarnhold);
    std::filesystem::create_directories(vorna);
  }
};

Folders& Fx() {
  static Folders* fx = new Folders();
  return *fx;
}

bool HoldsNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// What versions before the present form wrote for a folder: the marker, then
// every byte but printable ASCII other than '%' and '"' as %XX.
std::string EarlierForm(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out(qen::kSettingsPathMarker);
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F && c != '%' && c != '"') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

// Any bytes as a file holds them.
void CheckRead(const std::string& bytes) {
  const std::string fromFile = qen::PathFromSettings(qen::Cp1252ToUtf8(bytes));
  Check(!HoldsNul(fromFile), "a stored form read from a file gives a NUL", bytes);
  // A text that did not come from a file (not UTF-8, or outside the code page).
  Check(!HoldsNul(qen::PathFromSettings(bytes)), "a stored text gives a NUL", bytes);

  Folders& fx = Fx();
  qen::fuzz::WriteBytes(fx.tarnhold + tarnhold::kSettingsFileName, bytes);
  Check(!HoldsNul(tarnhold::ReadSettingsFile(fx.tarnhold)), "Tarnhold.ini gives a folder with a NUL", bytes);
  qen::fuzz::WriteBytes(fx.vorna + vorna::kSettingsFile, bytes);
  Check(!HoldsNul(vorna::ReadSettingsFile(fx.vorna).gQenPath), "VORNA.ini gives a folder with a NUL", bytes);
}

// A folder name (any bytes but NUL, which no name holds).
void CheckStore(const std::string& path, bool miniInterface) {
  const std::string stored = qen::PathForSettings(path);
  std::string bytes;
  Check(qen::Utf8ToCp1252(stored, bytes), "a stored form has a character outside the code page", path);
  Check(bytes.find_first_of(std::string("\r\n\"\0", 4)) == std::string::npos,
        "a stored form holds a CR, LF, NUL or quote mark", bytes);
  Check(qen::StoredPathLength(path) == bytes.size(), "StoredPathLength is not the stored form's byte count", path);
  if (HoldsNul(path)) return;
  Check(qen::PathFromSettings(qen::Cp1252ToUtf8(bytes)) == path, "a stored folder does not read back", path);
  Check(qen::PathFromSettings(stored) == path, "a stored text does not read back", path);
  const std::string earlier = EarlierForm(path);
  Check(qen::PathFromSettings(qen::Cp1252ToUtf8(earlier)) == path, "the earlier form does not read back", earlier);

  Folders& fx = Fx();
  qen::FileError error;
  Check(tarnhold::WriteSettingsFile(fx.tarnhold, path, &error), "Tarnhold.ini cannot be written");
  Check(tarnhold::ReadSettingsFile(fx.tarnhold) == path, "Tarnhold.ini does not read back its folder", path);
  qen::fuzz::WriteBytes(fx.tarnhold + tarnhold::kSettingsFileName,
                        qen::QuotedLineWriter().Text(earlier).Line());
  Check(tarnhold::ReadSettingsFile(fx.tarnhold) == path, "Tarnhold.ini of an earlier version does not read",
        earlier);

  vorna::GameFolder game;
  game.gAppPath = fx.vorna;
  game.gQenPath = path;
  const std::size_t shown = fx.prompter.shown.size();
  fx.config.SaveSettings(game, miniInterface);
  Check(fx.prompter.shown.size() == shown, "VORNA.ini cannot be written");
  const vorna::Settings read = vorna::ReadSettingsFile(fx.vorna);
  Check(read.gQenPath == qen::TrimBlanks(path), "VORNA.ini does not read back its folder", path);
  Check(read.miniInterface == miniInterface, "VORNA.ini does not read back its interface choice", path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  FuzzedDataProvider in(data, size);
  const std::uint8_t mode = in.ConsumeIntegral<std::uint8_t>();
  const std::string rest = in.ConsumeRemainingBytesAsString();
  if (mode & 1) {
    // A UTF-8 name, as the programs hold names, from the bytes taken as
    // Windows-1252 text (so every character of the code page turns up), or
    // the bytes as they are (a Linux name need not be UTF-8).
    CheckStore(mode & 2 ? qen::Cp1252ToUtf8(rest) : rest, mode & 4);
  } else {
    CheckRead(rest);
  }
  return 0;
}
