// The saved server configuration readers (.are and .cit) on arbitrary bytes.
// Decoding never crashes; decoded texts are trimmed (the Citadel map as
// stored) and within their widths; a decoded record encoded again decodes
// to the same settings, and encoding is stable, unless its game folder's
// stored form is wider than the field (such a record is never saved); replacing the first record
// keeps every byte beyond it. Loaded through the main window: a file shorter
// than a record, or one whose texts hold a line break or a NUL (which would
// reach a server profile), is refused with one message naming it and the
// settings stay as they were; any other never crashes the form; the file
// never changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "AtomicFile.h"
#include "ConfigRecords.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "FuzzSupport.h"
#include "MainForm.h"
#include "OneLine.h"
#include "QuotedRecords.h"
#include "ScriptedPrompter.h"
#include "SettingsPath.h"
#include "VornaFixture.h"

using qen::fuzz::Check;

namespace {

class RefusingStarter : public tarnhold::ProcessStarter {
 public:
  bool StartDetached(const tarnhold::ProcessRequest&, std::string*) override {
    qen::fuzz::Fail("a load started a process");
  }
};

struct TarnholdFixture {
  std::string app = qen::fuzz::ScratchFolder() + "tarnhold/";
  std::string game = qen::fuzz::ScratchFolder() + "tgame/";
  qen::ScriptedPrompter prompter;
  RefusingStarter starter;
  tarnhold::MainForm form{prompter, starter, app};
  TarnholdFixture() {
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(game + "Maps");
    std::filesystem::create_directories(game + "System");
    qen::fuzz::WriteBytes(game + "Maps/arena1.qen", "");
    qen::fuzz::WriteBytes(game + "Maps/battle2Keep.qen", "");
    qen::fuzz::WriteBytes(app + "Tarnhold.ini", qen::QuotedLineWriter().Text(game).Line());
    form.Startup();
  }
};

// Everything a record holds, as one comparable text.
std::string Fields(const tarnhold::ServerSettings& s) {
  return s.GameFolder + "|" + std::to_string(s.TimeLimit) + "|" + std::to_string(s.PlayerCountLimit) + "|" +
         std::to_string(s.MaxClientFrameRate) + "|" + std::to_string(s.KillsToWin) + "|" +
         std::to_string(s.SealsToWin) + "|" + std::to_string(s.SealsPerCitadel) + "|" +
         std::to_string(s.MaxTeamSize) + "|" + std::to_string(s.NumberOfCitadels) + "|" + s.ArenaMap + "|" +
         s.CitadelMap + "|" + std::to_string(s.CycleLevels) + "|" + std::to_string(s.AutoTeamSelection) + "|" +
         s.ArenaServerName + "|" + s.CitadelServerName + "|" + s.AdminPassword + "|" + s.GamePassword + "|" +
         std::to_string(s.LoopServer) + "|" + s.ArenaIniName + "|" + s.CitadelIniName + "|" + s.ArenaLogName + "|" +
         s.CitadelLogName;
}

void CheckTrimmedWithin(const std::string& text, std::size_t width, const char* what) {
  Check(qen::TrimBlanks(text) == text, what, text);
  Check(qen::Utf8Length(text) <= width, what, text);
}

void CheckDecodeEncode(bool arena, const std::string& bytes) {
  const std::size_t length = arena ? tarnhold::kArenaRecordLength : tarnhold::kCitadelRecordLength;
  if (bytes.size() < length) return;
  tarnhold::ServerSettings s;
  if (arena) tarnhold::DecodeArenaRecord(bytes, s);
  else tarnhold::DecodeCitadelRecord(bytes, s);
  CheckTrimmedWithin(s.GameFolder, 255, "the game folder");
  CheckTrimmedWithin(arena ? s.ArenaServerName : s.CitadelServerName, 50, "the server name");
  CheckTrimmedWithin(s.AdminPassword, 25, "the admin password");
  CheckTrimmedWithin(s.GamePassword, 25, "the game password");
  CheckTrimmedWithin(arena ? s.ArenaIniName : s.CitadelIniName, 255, "the profile name");
  CheckTrimmedWithin(arena ? s.ArenaLogName : s.CitadelLogName, 255, "the log name");
  if (arena) CheckTrimmedWithin(s.ArenaMap, 255, "the Arena map");
  else Check(qen::Utf8Length(s.CitadelMap) == 255, "the Citadel map is not kept at its width", s.CitadelMap);

  const std::string record = arena ? tarnhold::EncodeArenaRecord(s) : tarnhold::EncodeCitadelRecord(s);
  Check(record.size() == length, "an encoded record has the wrong length");
  // A game folder whose stored form (a path outside the code page is stored
  // encoded) is wider than its field is never saved: Tarnhold refuses it.
  if (qen::Utf8Length(qen::PathForSettings(s.GameFolder)) > 255) return;
  tarnhold::ServerSettings again;
  if (arena) tarnhold::DecodeArenaRecord(record, again);
  else tarnhold::DecodeCitadelRecord(record, again);
  if (Fields(again) != Fields(s)) qen::fuzz::Fail("a record does not decode as encoded", Fields(s) + " <> " + Fields(again));
  const std::string twice = arena ? tarnhold::EncodeArenaRecord(again) : tarnhold::EncodeCitadelRecord(again);
  Check(twice == record, "encoding is not stable");

  const std::string replaced = tarnhold::ReplaceFirstRecord(bytes, record);
  Check(replaced.size() == bytes.size() && replaced.compare(0, length, record) == 0 &&
            replaced.compare(length, std::string::npos, bytes, length) == 0,
        "replacing the first record changed other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TarnholdFixture* fx = new TarnholdFixture();
  FuzzedDataProvider in(data, size);
  const bool arena = in.ConsumeBool();
  const bool throughForm = in.ConsumeBool();
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  if (bytes.size() > 4096) return 0;
  CheckDecodeEncode(arena, bytes);
  if (!throughForm) return 0;

  const std::string path = qen::fuzz::ScratchFolder() + (arena ? "saved.are" : "saved.cit");
  qen::fuzz::WriteBytes(path, bytes);
  const std::string before = Fields(fx->form.Controls().Settings());
  const std::size_t shown = fx->prompter.shown.size();
  const bool loaded = arena ? fx->form.LoadArenaConfig(path) : fx->form.LoadCitadelConfig(path);
  const std::size_t length = arena ? tarnhold::kArenaRecordLength : tarnhold::kCitadelRecordLength;
  bool breaks = false;
  if (bytes.size() >= length) {
    tarnhold::ServerSettings s;
    if (arena) tarnhold::DecodeArenaRecord(bytes, s);
    else tarnhold::DecodeCitadelRecord(bytes, s);
    for (const std::string* text : {&s.GameFolder, arena ? &s.ArenaMap : &s.CitadelMap,
                                    arena ? &s.ArenaServerName : &s.CitadelServerName, &s.AdminPassword,
                                    &s.GamePassword, arena ? &s.ArenaIniName : &s.CitadelIniName,
                                    arena ? &s.ArenaLogName : &s.CitadelLogName})
      breaks = breaks || qen::HoldsLineBreak(*text);
  }
  Check(loaded == (bytes.size() >= length && !breaks), "a load's result does not follow the file's length and texts");
  if (!loaded) {
    Check(fx->form.Controls().Settings().LoadingCitadel == false, "LoadingCitadel stays set");
    Check(Fields(fx->form.Controls().Settings()) == before, "a refused load changed the settings");
    Check(fx->prompter.shown.size() == shown + 1, "a refused load shows not exactly one message");
    Check(fx->prompter.shown.back().text.find(path) != std::string::npos, "the message does not name the file",
          fx->prompter.shown.back().text);
  }
  std::string after;
  Check(qen::ReadWholeFile(path, after) && after == bytes, "a load changed the file");
  if (fx->prompter.shown.size() > 1000) fx->prompter.shown.clear();
  return 0;
}
