#include "form/MainForm.h"

#include "FixedText.h"
#include "GamePaths.h"
#include "config/DefaultHands.h"
#include "form/HelpTexts.h"
#include "model/GameFiles.h"

namespace vorna {

namespace {
FormState InitialState(const std::string& appFolder) {
  FormState s;
  s.Game.gAppPath = qen::WithTrailingSeparator(appFolder);
  s.Layout = LayoutFor(false, 0);
  return s;
}
}  // namespace

MainForm::MainForm(qen::Prompter& prompter, std::string appFolder)
    : prompter_(prompter),
      s_(InitialState(appFolder)),
      catalogue_(prompter, s_.Game.gAppPath),
      hands_(prompter, catalogue_, [this] { MarkChanged(); }),
      keys_(prompter, catalogue_, [this] { MarkChanged(); }),
      config_(prompter) {}

Revisions MainForm::Rev() const {
  const std::uint64_t all = s_.Rev.everything;
  const auto& c = catalogue_.state().Rev;
  const auto& k = keys_.state().Rev;
  Revisions r;
  r.hands = hands_.state().Rev + all;
  r.keyRows = k.keyRows + all;
  r.panel = k.panel + all;
  r.artifacts = c.artifacts + all;
  r.labels = c.labels + all;
  r.layout = s_.Rev.layout + all;
  r.helpBar = s_.Rev.helpBar + all;
  r.flags = s_.Rev.flags + all;
  r.dialogs = c.dialogs + all;
  return r;
}

void MainForm::Touch(unsigned areas) {
  if (areas & kLayout) ++s_.Rev.layout;
  if (areas & kHelpBar) ++s_.Rev.helpBar;
  if (areas & kFlags) ++s_.Rev.flags;
  if (areas & kAll) ++s_.Rev.everything;
}

void MainForm::MarkChanged() {
  s_.ConfigSaved = false;
  s_.ConfigExported = false;
  Touch(kFlags);
}

void MainForm::Message(const std::string& text, const std::string& title, qen::MsgIcon icon) {
  prompter_.Message(text, title, icon, qen::MsgButtons::Ok);
}

bool MainForm::AskYesNo(const std::string& text, const std::string& title) {
  return prompter_.Message(text, title, qen::MsgIcon::None, qen::MsgButtons::YesNo) == qen::MsgAnswer::Yes;
}

// ---- Readers ---------------------------------------------------------------------

void MainForm::LoadHands(std::string_view fileName) {
  if (const qen::ProfileDocument* doc = config_.GameProfile(s_.Game.SystemFile(fileName))) LoadHandsFrom(*doc);
}

void MainForm::LoadKeys(std::string_view fileName) {
  // A missing or unreadable file reads as empty values: every key unbound.
  if (const qen::ProfileDocument* doc = config_.GameProfile(s_.Game.SystemFile(fileName))) LoadKeysFrom(*doc);
}

bool MainForm::LoadGameConfiguration(std::string_view fileName) {
  // A file caught in another program's write is not taken: hands and keys
  // stay as they were.
  const qen::ProfileDocument* doc = config_.GameProfile(s_.Game.SystemFile(fileName));
  if (doc == nullptr) return false;
  LoadHandsFrom(*doc);
  LoadKeysFrom(*doc);
  return true;
}

bool MainForm::RereadGameConfiguration(std::string_view fileName) {
  const bool read = LoadGameConfiguration(fileName);
  keys_.ReshowSelectedKey();
  return read;
}

void MainForm::LoadHandsFrom(const qen::ProfileDocument& doc) {
  hands_.ReadHands(ReadHandEntries(doc));
  Touch(kFlags);
}

void MainForm::LoadKeysFrom(const qen::ProfileDocument& doc) {
  keys_.ReadKeys(ReadKeyValues(doc));
  Touch(kFlags);
}

// ---- Writer ----------------------------------------------------------------------

void MainForm::WriteModelTo(qen::ProfileDocument& doc) const {
  vorna::WriteModelTo(doc, hands_.state().Hands, keys_.state().Keys);
}

bool MainForm::WriteToIni(std::string_view fileName) {
  std::string keptCopy;
  for (int overtaken = 0;; ++overtaken) {
    // The game may have rewritten the file since VORNA read it: asked before
    // anything, the backup included, is written.
    switch (AskBeforeOverwrite(config_.ChangeGuard(), GameConfig::TargetPath(s_.Game, fileName), prompter_,
                               kProgramTitle)) {
      case OverwriteAnswer::Export:
        break;
      case OverwriteAnswer::Reload:
        // The model is the file's again, unless the file could not be read.
        if (RereadGameConfiguration(fileName.empty() ? std::string_view(kUserIni) : fileName)) s_.ConfigExported = true;
        Touch(kFlags);
        return false;
      case OverwriteAnswer::Cancel:
        return false;
    }
    bool changedMeanwhile = false;
    if (config_.WriteToIni(s_.Game, fileName, hands_.state().Hands, keys_.state().Keys, &changedMeanwhile,
                           &keptCopy))
      break;
    // The game rewrote the file while VORNA wrote it and kept its own: the
    // user is asked again, about the file as it is now.
    if (!changedMeanwhile) return false;
    if (overtaken == 4) {
      Message("Error writing to user.ini\n" + GameConfig::TargetPath(s_.Game, fileName) +
                  ": another program kept changing the file while VORNA wrote it. Nothing was written.",
              "", qen::MsgIcon::Critical);
      return false;
    }
  }
  s_.ConfigExported = true;
  Touch(kFlags);
  // The help bar says where the content this write replaced was kept.
  if (!keptCopy.empty()) SetHelpText(KeptCopyText(GameConfig::BackupsFolder(s_.Game)));
  if (s_.Exporting) Message("Your configuration has been exported!", kProgramTitle);
  return true;
}

std::string MainForm::BackupsFolderToOpen() {
  const std::string folder = GameConfig::BackupsFolder(s_.Game);
  if (folder.empty()) {
    Message("No Qen Path has been chosen yet, so VORNA has kept no copy of a User.ini.");
    return {};
  }
  if (!qen::DirectoryExists(folder)) {
    Message("VORNA has kept no copy of this game's User.ini yet.\nIts copies will be kept in " + folder +
            " once VORNA replaces the file.");
    return {};
  }
  return folder;
}

void MainForm::Export() {
  s_.Exporting = true;
  s_.gCurrentINI = kUserIni;
  WriteToIni(s_.gCurrentINI);
  s_.Exporting = false;
  Touch(kFlags);
}

// ---- Defaults ----------------------------------------------------------------------

void MainForm::ResetHands() { hands_.ResetHands(DefaultHands()); }

void MainForm::ResetKeys() {
  if (!s_.Game.FindUserIni().empty()) {
    LoadKeys(kDefUserIni);
  } else {
    Message("Invalid Qen Path!");
    SelectGameFolder();
  }
  keys_.HidePanel();
}

// ---- The artifact list -------------------------------------------------------------

void MainForm::LoadArtifactList() {
  const ArtifactCatalogue::Pin pin(catalogue_.File());
  catalogue_.LoadArtifactList(s_.Game);
  keys_.SetArtifactCombo(catalogue_.ArtifactComboEntries());
}

void MainForm::ArtifactItemClick(int index) { catalogue_.ArtifactItemClick(index, s_.Game); }

void MainForm::ArtifactMouseUp(MouseButton button) {
  if (button == MouseButton::Right) {
    catalogue_.ArtifactDragStart();  // the selected item, not necessarily the one under the pointer
    if (s_.tabMain != 0) {
      AppendKeySlot();
    } else {
      AppendToCurrentHand();
    }
  }
  MarkChanged();  // every release over the list counts as a change
}

void MainForm::DropOnHandSlot(int hand, int index) {
  hands_.DropOnHandSlot(hand, index, catalogue_.state().DraggedArtifact);
}

void MainForm::AppendToCurrentHand() {
  hands_.AppendToCurrentHand(s_.tabHands + 1, catalogue_.state().DraggedArtifact);
}

void MainForm::DropOnKeySlot(int index) { keys_.DropOnKeySlot(index, catalogue_.state().DraggedArtifact); }

void MainForm::AppendKeySlot() { keys_.AppendKeySlot(catalogue_.state().DraggedArtifact); }

void MainForm::ComboTypeClick() { SetHelpText(""); }

// ---- Catalogue changes ------------------------------------------------------------

void MainForm::AddArtifactAdd() {
  if (!catalogue_.AddArtifactAdd(s_.Game)) return;
  keys_.SetArtifactCombo(catalogue_.ArtifactComboEntries());
  keys_.ReshowSelectedKey();  // the artifact drop-down was refilled
  Touch(kFlags);
}

void MainForm::DeleteArtifactDelete() {
  if (!catalogue_.DeleteArtifactDelete(s_.Game)) return;
  keys_.SetArtifactCombo(catalogue_.ArtifactComboEntries());
  if (s_.tabMain == 1 && keys_.state().SelectedKeyRow > 0) keys_.ShowKeyBinding(keys_.state().SelectedKeyRow);
  RereadThroughMemory(true);
  keys_.ReshowSelectedKey();
  Touch(kAll);
}

// ---- Window -------------------------------------------------------------------

void MainForm::ArrangeWindow() {
  s_.Layout = LayoutFor(s_.mnuMiniInterface, s_.tabMain);
  Touch(kLayout);
}

void MainForm::ToggleMiniInterface() {
  s_.mnuMiniInterface = !s_.mnuMiniInterface;
  ArrangeWindow();
  if (!s_.StartingUp) SaveSettings();
}

void MainForm::SelectMainTab(int index) {
  s_.tabMain = index;
  ArrangeWindow();
}

void MainForm::SelectHandTab(int index) {
  if (index < 0 || index >= kHandCount) return;
  s_.tabHands = index;
  Touch(kLayout);
}

void MainForm::PointerOver(std::string_view controlName) {
  if (auto text = HelpTextFor(controlName)) SetHelpText(std::move(*text));
}

void MainForm::SetHelpText(std::string text) {
  if (s_.barHelpBar == text) return;
  s_.barHelpBar = std::move(text);
  Touch(kHelpBar);
}

}  // namespace vorna
