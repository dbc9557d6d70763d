// Saving and loading the settings of one mode as a record file.
#include <algorithm>

#include "AtomicFile.h"
#include "ConfigRecords.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "OneLine.h"
#include "MainForm.h"
#include "SealsPerCitadelRange.h"
#include "SettingsPath.h"
#include "Cp1252.h"

namespace tarnhold {
namespace {

// A saved configuration holds the passwords as plain text: only its owner may
// read a new one.
constexpr unsigned kOwnerOnly = 0600;

qen::FileDialogSpec DialogSpec(const char* filter, bool save, const std::string& lastFile) {
  qen::FileDialogSpec spec;
  spec.filter = filter;
  spec.filterIndex = 2;
  spec.overwritePrompt = save;
  spec.initialName = lastFile;
  return spec;
}

std::int16_t AsListIndex(std::int16_t v) { return v != 0 ? 1 : 0; }

// The name of the first text of a loaded record that holds a line break or a
// NUL (which would reach the server profile as a line of its own), or null.
const char* FieldWithLineBreak(const ServerSettings& s, Mode mode) {
  const bool arena = mode == Mode::Arena;
  const std::pair<const char*, const std::string*> fields[] = {
      {"game folder", &s.GameFolder},
      {"map", arena ? &s.ArenaMap : &s.CitadelMap},
      {"server name", arena ? &s.ArenaServerName : &s.CitadelServerName},
      {"admin password", &s.AdminPassword},
      {"game password", &s.GamePassword},
      {"server profile name", arena ? &s.ArenaIniName : &s.CitadelIniName},
      {"log file name", arena ? &s.ArenaLogName : &s.CitadelLogName},
  };
  for (const auto& [name, text] : fields)
    if (qen::HoldsLineBreak(*text)) return name;
  return nullptr;
}

std::int16_t Clamp16(std::int16_t v, int low, int high) {
  return static_cast<std::int16_t>(std::clamp<int>(v, low, high));
}

}  // namespace

void MainForm::SaveArenaCommand() {
  const auto name = prompter_.SaveFile(DialogSpec(kArenaFilter, true, lastDialogFile_));
  if (!name) return;
  lastDialogFile_ = *name;
  SaveArenaConfig(*name);
}

void MainForm::SaveCitadelCommand() {
  const auto name = prompter_.SaveFile(DialogSpec(kCitadelFilter, true, lastDialogFile_));
  if (!name) return;
  lastDialogFile_ = *name;
  SaveCitadelConfig(*name);
}

void MainForm::LoadArenaCommand() {
  const auto name = prompter_.OpenFile(DialogSpec(kArenaFilter, false, lastDialogFile_));
  if (!name) return;
  lastDialogFile_ = *name;
  LoadArenaConfig(*name);
}

void MainForm::LoadCitadelCommand() {
  const auto name = prompter_.OpenFile(DialogSpec(kCitadelFilter, false, lastDialogFile_));
  if (!name) return;
  lastDialogFile_ = *name;
  LoadCitadelConfig(*name);
}

bool MainForm::SaveRecord(const std::string& name, const std::string& record, const char* what) {
  const std::string path = qen::TrimBlanks(name);
  // The game folder's field is 255 characters wide: a longer path would come
  // back cut, so it is not saved at all.
  if (qen::Utf8Length(qen::PathForSettings(qen::TrimBlanks(settings_.GameFolder))) > arena_record::GameFolderWidth) {
    Tell(std::string("The ") + what + " configuration could not be saved: " + path +
             ": the Quendral folder's path is too long to be stored in it.",
         qen::MsgIcon::Critical);
    return false;
  }
  // The record is the file's first; a longer file keeps its bytes beyond it.
  std::string bytes;
  qen::FileError error;
  if (qen::FileExists(path) && !qen::ReadWholeFile(path, bytes, &error)) {
    Tell(std::string("The ") + what + " configuration could not be saved: " + error.Describe(),
         qen::MsgIcon::Critical);
    return false;
  }
  qen::AtomicWriteOptions options;
  options.newFileMode = kOwnerOnly;
  if (!qen::WriteFileAtomic(path, ReplaceFirstRecord(std::move(bytes), record), &error, options)) {
    Tell(std::string("The ") + what + " configuration could not be saved: " + error.Describe(),
         qen::MsgIcon::Critical);
    return false;
  }
  return true;
}

bool MainForm::SaveArenaConfig(const std::string& name) {
  return SaveRecord(name, EncodeArenaRecord(settings_), "Arena");
}

bool MainForm::SaveCitadelConfig(const std::string& name) {
  return SaveRecord(name, EncodeCitadelRecord(settings_), "Citadel");
}

std::optional<std::string> MainForm::ReadRecord(const std::string& name, std::size_t length, const char* what) {
  const std::string path = qen::TrimBlanks(name);
  std::string bytes;
  qen::FileError error;
  // A name that does not exist is never created by a load.
  if (!qen::FileExists(path)) {
    error = {path, "No such file"};
  } else if (qen::ReadWholeFile(path, bytes, &error)) {
    if (bytes.size() >= length) return bytes.substr(0, length);
    error = {path, "The file is shorter than one " + std::string(what) + " configuration (" +
                       std::to_string(length) + " bytes)"};
  }
  Tell(std::string("The ") + what + " configuration could not be loaded: " + error.Describe(),
       qen::MsgIcon::Critical);
  return std::nullopt;
}

bool MainForm::LoadArenaConfig(const std::string& name) {
  Command command(*this);
  const std::optional<std::string> record = ReadRecord(name, kArenaRecordLength, "Arena");
  if (!record) return false;
  ServerSettings loaded = settings_;
  DecodeArenaRecord(*record, loaded);
  if (!AcceptLoaded(loaded, Mode::Arena, name, "Arena")) return false;
  settings_ = std::move(loaded);
  // A list index or flag other than 0 and 1 counts as set.
  settings_.CycleLevels = AsListIndex(settings_.CycleLevels);
  settings_.LoopServer = AsListIndex(settings_.LoopServer);
  ShowArenaConfig();
  return true;
}

bool MainForm::LoadCitadelConfig(const std::string& name) {
  Command command(*this);
  settings_.LoadingCitadel = true;
  std::optional<std::string> record = ReadRecord(name, kCitadelRecordLength, "Citadel");
  ServerSettings loaded = settings_;
  if (record) {
    DecodeCitadelRecord(*record, loaded);
    if (!AcceptLoaded(loaded, Mode::Citadel, name, "Citadel")) record.reset();
  }
  if (record) {
    settings_ = std::move(loaded);
    settings_.CycleLevels = AsListIndex(settings_.CycleLevels);
    settings_.AutoTeamSelection = AsListIndex(settings_.AutoTeamSelection);
    settings_.LoopServer = AsListIndex(settings_.LoopServer);
    // The up-downs cannot show a value outside their ranges; the settings are
    // brought into the same ranges so that what is shown is what is used.
    settings_.NumberOfCitadels = Clamp16(settings_.NumberOfCitadels, 2, 4);
    settings_.SealsToWin = Clamp16(settings_.SealsToWin, 2, 4);
    const SealRange range = *SealsPerCitadelRange(settings_.NumberOfCitadels, settings_.SealsToWin);
    settings_.SealsPerCitadel = Clamp16(settings_.SealsPerCitadel, range.low, range.high);
    ShowCitadelConfig();
  }
  settings_.LoadingCitadel = false;
  return record.has_value();
}

bool MainForm::AcceptLoaded(const ServerSettings& loaded, Mode mode, const std::string& name, const char* what) {
  const char* field = FieldWithLineBreak(loaded, mode);
  if (field == nullptr) return true;
  const qen::FileError error{qen::TrimBlanks(name), std::string("its ") + field + " holds a line break or a NUL character"};
  Tell(std::string("The ") + what + " configuration could not be loaded: " + error.Describe(), qen::MsgIcon::Critical);
  return false;
}

int MainForm::FindListEntry(const std::string& name, ListBox list) const {
  const ListState& l = List(list);
  if (l.items.empty()) return -1;
  const std::string wanted = qen::TrimBlanks(name);
  for (std::size_t i = 0; i < l.items.size(); ++i) {
    if (qen::TrimBlanks(l.items[i]) == wanted) return static_cast<int>(i);
  }
  return 0;
}

void MainForm::ShowArenaConfig() {
  const std::string kept = settings_.ArenaMap;
  PutText(TextBox::QenPath, qen::TrimBlanks(settings_.GameFolder));
  ListArenaMaps();
  settings_.ArenaMap = kept;
  PutText(TextBox::ArenaServerName, qen::TrimBlanks(settings_.ArenaServerName));
  if (!List(ListBox::ArenaSelectMap).items.empty()) {
    PutListIndex(ListBox::ArenaSelectMap, FindListEntry(settings_.ArenaMap, ListBox::ArenaSelectMap));
    settings_.ArenaMap = List(ListBox::ArenaSelectMap).Text();
  }
  PutNumericText(NumericBox::ArenaKillsToWin, std::to_string(settings_.KillsToWin));
  PutNumericText(NumericBox::ArenaTimeLimit, std::to_string(settings_.TimeLimit));
  PutListIndex(ListBox::CycleArenaLevels, settings_.CycleLevels);
  PutNumericText(NumericBox::ArenaPlayerCountLimit, std::to_string(settings_.PlayerCountLimit));
  PutNumericText(NumericBox::ArenaMaxClientFrameRate, std::to_string(settings_.MaxClientFrameRate));
  PutText(TextBox::ArenaAdminPassword, settings_.AdminPassword);
  PutText(TextBox::ArenaGamePassword, settings_.GamePassword);
  PutCheck(Mode::Arena, settings_.LoopServer != 0);
  SelectTab(kArenaTab);
}

void MainForm::ShowCitadelConfig() {
  const std::string kept = qen::TrimBlanks(settings_.CitadelMap);
  PutText(TextBox::QenPath, qen::TrimBlanks(settings_.GameFolder));
  settings_.CitadelMap = kept;
  PutText(TextBox::CitadelServerName, qen::TrimBlanks(settings_.CitadelServerName));

  // LoadingCitadel is set: the up-down handlers refill the map list and set the
  // seals-per-citadel range but leave labels and settings alone. They run even
  // when a value is unchanged, so list and range always match the loaded pair.
  PutUpDownValue(UpDown::NumberOfCitadels, settings_.NumberOfCitadels, true);
  resultLabels_[static_cast<int>(UpDown::NumberOfCitadels)] = std::to_string(UpDownOf(UpDown::NumberOfCitadels).value);
  PutUpDownValue(UpDown::SealsToWin, settings_.SealsToWin, true);
  resultLabels_[static_cast<int>(UpDown::SealsToWin)] = std::to_string(UpDownOf(UpDown::SealsToWin).value);
  PutUpDownValue(UpDown::SealsPerCitadel, settings_.SealsPerCitadel);
  resultLabels_[static_cast<int>(UpDown::SealsPerCitadel)] = std::to_string(UpDownOf(UpDown::SealsPerCitadel).value);

  if (!List(ListBox::CitadelSelectMap).items.empty()) {
    PutListIndex(ListBox::CitadelSelectMap, FindListEntry(kept, ListBox::CitadelSelectMap));
    settings_.CitadelMap = List(ListBox::CitadelSelectMap).Text();
  }
  PutNumericText(NumericBox::CitadelTimeLimit, std::to_string(settings_.TimeLimit));
  PutListIndex(ListBox::CycleCitadelLevels, settings_.CycleLevels);
  PutNumericText(NumericBox::CitadelKillsToWin, std::to_string(settings_.KillsToWin));
  PutListIndex(ListBox::AutoTeamSelection, settings_.AutoTeamSelection);
  PutNumericText(NumericBox::CitadelPlayerCountLimit, std::to_string(settings_.PlayerCountLimit));
  PutNumericText(NumericBox::MaxTeamSize, std::to_string(settings_.MaxTeamSize));
  PutNumericText(NumericBox::CitadelMaxClientFrameRate, std::to_string(settings_.MaxClientFrameRate));
  PutText(TextBox::CitadelAdminPassword, settings_.AdminPassword);
  PutText(TextBox::CitadelGamePassword, settings_.GamePassword);
  PutCheck(Mode::Citadel, settings_.LoopServer != 0);
  SelectTab(kCitadelTab);
}

}  // namespace tarnhold
