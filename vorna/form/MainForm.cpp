/*
 * Carries out the window's commands on the hands, keys and catalogue, and raises counters that
 * tell a view which areas are stale. Edits in the hand and key editors come back through callbacks
 * that keep a name for the change and clear the saved and exported flags. Settle later compares
 * the whole model with the history and records the difference under that name. A command therefore
 * notes its name before the change is settled, and Reached settles before it marks a step as saved
 * or exported. Undo and Redo put recorded lines back and take both flags from the history.
 */
#include "form/MainForm.h"

#include <algorithm>

#include "FixedText.h"
#include "GamePaths.h"
#include "config/DefaultHands.h"
#include "form/HelpTexts.h"
#include "keys/BindingValue.h"
#include "model/GameFiles.h"

namespace vorna {

namespace {
FormState InitialState(const OwnFolders& folders) {
  FormState s;
  s.Game.gAppPath = qen::WithTrailingSeparator(folders.app);
  // An empty settings or state folder falls back to the program's folder, which must therefore be
  // set first.
  s.Game.gSettingsPath = folders.settings.empty() ? s.Game.gAppPath : qen::WithTrailingSeparator(folders.settings);
  s.Game.gStatePath = folders.state.empty() ? s.Game.gAppPath : qen::WithTrailingSeparator(folders.state);
  s.Layout = LayoutFor(false, 0);
  return s;
}
}  // namespace

// Members are built in the order the class declares them: s_ before catalogue_, which takes its
// folder, and catalogue_ before the two editors that refer to it. The callbacks write to pending_,
// which is built last of these, so they must not run while the editors are being constructed. They
// also hold this, which the deleted copy operations keep valid.
MainForm::MainForm(qen::Prompter& prompter, const OwnFolders& folders)
    : prompter_(prompter),
      s_(InitialState(folders)),
      catalogue_(prompter, s_.Game.gAppPath),
      hands_(prompter, catalogue_,
             [this](const EditNote& note) {
               Noted(note);
               MarkChanged();
             }),
      keys_(prompter, catalogue_,
            [this](const EditNote& note) {
              Noted(note);
              MarkChanged();
            }),
      config_(prompter) {}

Revisions MainForm::Rev() const {
  // Added to each counter, so one kAll makes every area stale: with layout at 4 and everything at
  // 2 the sum is 6, and then 7.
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

// areas is a set of bits, so kLayout | kFlags raises two counters. kAll is a bit of its own, not
// the sum of the others, and raises just the shared counter.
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
  // Any answer other than Yes counts as no.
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
  // The qualifier is needed: inside the class the plain name finds this one-argument member, not
  // the free function.
  vorna::WriteModelTo(doc, hands_.state().Hands, keys_.state().Keys);
}

bool MainForm::WriteToIni(std::string_view fileName) {
  std::string keptCopy;
  // Each pass asks and then writes. The loop runs again only when another program changed the file
  // during the write; with overtaken counting from 0, the fifth such write gives up.
  for (int overtaken = 0;; ++overtaken) {
    // The game may have rewritten the file since VORNA read it: asked before
    // anything, the backup included, is written.
    switch (AskBeforeOverwrite(config_.ChangeGuard(), GameConfig::TargetPath(s_.Game, fileName), prompter_,
                               kProgramTitle)) {
      case OverwriteAnswer::Export:
        break;
      case OverwriteAnswer::Reload:
        // Named before the reread, so that Reached records the reload as a step that can be undone
        // under this name.
        Noted({std::string("Reload ") + std::string(fileName.empty() ? std::string_view(kUserIni) : fileName)});
        // The model is the file's again, unless the file could not be read.
        if (RereadGameConfiguration(fileName.empty() ? std::string_view(kUserIni) : fileName)) {
          s_.ConfigExported = true;
          Reached(false, true);
        }
        Touch(kFlags);
        // A reload answers the question without writing, so the caller gets false even when the
        // reading succeeded.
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
  // Settling can put the count of differing keys into the help bar, so this comes before the text
  // about the kept copy, which would otherwise be overwritten.
  Reached(false, true);
  Touch(kFlags);
  // The help bar says where the content this write replaced was kept.
  if (!keptCopy.empty()) SetHelpText(KeptCopyText(GameConfig::BackupsFolder(s_.Game)));
  // Export sets this flag around its call. Writes that Open or Exit start end without the message.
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
  // WriteToIni reads this flag for its closing message, so it is cleared again whichever way the
  // write ends.
  s_.Exporting = true;
  s_.gCurrentINI = kUserIni;
  WriteToIni(s_.gCurrentINI);
  s_.Exporting = false;
  Touch(kFlags);
}

// ---- Defaults ----------------------------------------------------------------------

void MainForm::ResetHands() {
  Noted({"Reset Hands"});
  hands_.ResetHands(DefaultHands());
}

void MainForm::ResetKeys() {
  Noted({"Reset Keys"});
  // The defaults are read from the game's System folder. Without a game the user is asked for the
  // folder instead, and no defaults are loaded in this call.
  if (!s_.Game.FindUserIni().empty()) {
    LoadKeys(kDefUserIni);
  } else {
    Message("Invalid Qen Path!");
    SelectGameFolder();
  }
  keys_.HidePanel();
}

void MainForm::ResetKeyToDefault(int row) {
  // The last test matters while the key list is not built yet: row 5 is a valid key, but an empty
  // list has no entry at index 4.
  if (row < 1 || row > kKeyCount || static_cast<std::size_t>(row) > keys_.state().lstKeyBindings.size()) return;
  if (s_.Game.FindUserIni().empty()) {  // as Reset Keys: the defaults belong to a game
    Message("Invalid Qen Path!");
    SelectGameFolder();
    return;
  }
  const KeyValues* defaults = DefaultKeyValues();
  Noted({"Reset " + keys_.state().lstKeyBindings[static_cast<std::size_t>(row - 1)].Text + " to Game Default"});
  // Without a DefUser.ini the value is empty, so the key ends up unbound, as in ClearBinding.
  keys_.ReadOneKey(row, defaults ? (*defaults)[static_cast<std::size_t>(row - 1)] : std::string());
  MarkChanged();
}

void MainForm::ClearBinding(int row) {
  if (row < 1 || row > kKeyCount || static_cast<std::size_t>(row) > keys_.state().lstKeyBindings.size()) return;
  Noted({"Clear Binding of " + keys_.state().lstKeyBindings[static_cast<std::size_t>(row - 1)].Text});
  keys_.ReadOneKey(row, {});
  MarkChanged();
}

// The result points into defaults_, so a later call that reads the file again changes the values
// behind it.
const KeyValues* MainForm::DefaultKeyValues() {
  const std::string path = s_.Game.SystemFile(kDefUserIni);
  // The path is compared as well as the stamp, since choosing another game folder leads to another
  // file.
  if (path != defaults_.path || !SameVersion(StampOf(path), defaults_.stamp)) {
    std::string bytes;
    FileStamp stamp;
    const SteadyRead read = ReadSteadily(path, bytes, stamp);
    defaults_.path = path;
    // Only a whole version is kept; one that never stood still is read again
    // next time.
    defaults_.stamp = read == SteadyRead::Read ? stamp : FileStamp{};
    // A file that kept changing still serves this call with the bytes that were read. Any other
    // failure counts as no defaults at all.
    defaults_.present = read == SteadyRead::Read || read == SteadyRead::Unsettled;
    qen::ProfileDocument doc;
    doc.LoadBytes(defaults_.present ? bytes : std::string());
    defaults_.values = ReadKeyValues(doc);
  }
  return defaults_.present ? &defaults_.values : nullptr;
}

std::vector<bool> MainForm::KeysDifferingFromDefaults() {
  const auto& rows = keys_.state().lstKeyBindings;
  std::vector<bool> differ(rows.size(), false);
  const KeyValues* defaults = DefaultKeyValues();
  // The loop below uses one index for this form's keys and for the defaults, so both must have all
  // their rows.
  if (!defaults || rows.size() != static_cast<std::size_t>(kKeyCount)) return differ;
  // The defaults read by the key reader into a key list of their own, so a
  // default is what Reset to Game Default would make of it.
  KeyEditor reader(prompter_, catalogue_, [](const EditNote&) {});
  // This reader has an empty callback, so filling it neither names a step nor clears the saved and
  // exported flags. The list is built and the table cleared before the values are read in.
  reader.BuildKeyList();
  reader.ClearKeyTable();
  reader.ReadKeys(*defaults);
  // Compares the values the bindings produce, not the lines themselves, so two lines that give the
  // same value do not count as different.
  for (std::size_t r = 0; r < rows.size(); ++r)
    differ[r] = BindingValue(keys_.state().Keys[r]) != BindingValue(reader.state().Keys[r]);
  return differ;
}

// ---- Undo and redo ---------------------------------------------------------------

ModelPicture MainForm::Picture() const {
  ModelPicture p;
  for (int h = 1; h <= kHandCount; ++h) p.Hands[static_cast<std::size_t>(h - 1)] = hands_.Line(h);
  // The row count follows the key list. When the list is built between two pictures the counts
  // differ, and the history starts afresh.
  const std::size_t rows = keys_.state().lstKeyBindings.size();
  p.Keys.reserve(rows);
  for (std::size_t r = 1; r <= rows; ++r) p.Keys.push_back(keys_.Line(static_cast<int>(r)));
  return p;
}

// Only the latest note is kept, and one with neither name nor tag leaves the earlier one in place.
void MainForm::Noted(const EditNote& note) {
  // The outermost operation reports last: its name is the step's.
  if (!note.name.empty() || note.joinTag != 0) pending_ = note;
}

EditHistory::Recorded MainForm::Settle() {
  const EditHistory::Recorded recorded = history_.Record(Picture(), pending_);
  // Cleared even when nothing was recorded, so a name cannot end up on a later, unrelated change.
  pending_ = {};
  // Skipped when the model did not change, which spares the help bar and the comparison with the
  // defaults.
  if (recorded != EditHistory::Recorded::Nothing) ShowDifferingCount();
  return recorded;
}

void MainForm::Reached(bool saved, bool exported) {
  // With four steps done and a change waiting, this makes step five and the mark goes to 5. Marked
  // first, it would stay at 4, and the configuration just saved would count as unsaved after an
  // undo and redo.
  Settle();
  if (saved) history_.MarkSaved();
  if (exported) history_.MarkExported();
}

void MainForm::ForgetSteps() {
  // The new starting point takes over the present flags, so undoing later changes back to it
  // restores them.
  history_.Reset(Picture(), s_.ConfigSaved, s_.ConfigExported);
  pending_ = {};
}

bool MainForm::Undo() {
  Settle();  // a change not yet a step is one now
  const EditStep* step = history_.Undo();
  if (!step) return false;
  for (const auto& [hand, line] : step->HandsBefore) hands_.RestoreLine(hand, line);
  // The history already takes the step's Before as the current model. Lines left out here would
  // show up as a new change at the next Settle.
  keys_.RestoreLines(step->KeysBefore);
  // Set after the lines are restored, so the history has the last word over anything the restore
  // reported through the callbacks.
  s_.ConfigSaved = history_.SavedHere();
  s_.ConfigExported = history_.ExportedHere();
  Touch(kFlags);
  ShowDifferingCount();
  return true;
}

bool MainForm::Redo() {
  Settle();
  if (!history_.CanRedo()) return false;  // a change just made ends what could be taken again
  const EditStep* step = history_.Redo();
  for (const auto& [hand, line] : step->HandsAfter) hands_.RestoreLine(hand, line);
  keys_.RestoreLines(step->KeysAfter);
  s_.ConfigSaved = history_.SavedHere();
  s_.ConfigExported = history_.ExportedHere();
  Touch(kFlags);
  ShowDifferingCount();
  return true;
}

// ---- The artifact list -------------------------------------------------------------

void MainForm::LoadArtifactList() {
  const ArtifactCatalogue::Pin pin(catalogue_.File());
  catalogue_.LoadArtifactList(s_.Game);
  // Comes after the catalogue is loaded, because the drop-down's entries are taken from it.
  keys_.SetArtifactCombo(catalogue_.ArtifactComboEntries());
}

void MainForm::ArtifactItemClick(int index) { catalogue_.ArtifactItemClick(index, s_.Game); }

void MainForm::ArtifactMouseUp(MouseButton button) {
  if (button == MouseButton::Right) {
    // Must come before the append calls, which take the artifact from the catalogue's
    // DraggedArtifact.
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
  // The append may change nothing, so the counter from before tells whether there is anything to
  // name. Noting afterwards also replaces a name the hand editor gave during the call. Tabs count
  // from 0 and hands from 1: tab 2 is Hand 3.
  const std::uint64_t before = hands_.state().Rev;
  const auto& dragged = catalogue_.state().DraggedArtifact;
  hands_.AppendToCurrentHand(s_.tabHands + 1, dragged);
  if (dragged && hands_.state().Rev != before)
    Noted({"Add " + dragged->Text + " to Hand " + std::to_string(s_.tabHands + 1)});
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
  // The catalogue must have lost the artifact by now, since reading the model back is what drops
  // the uses of it. The step this may record goes again with ForgetSteps below.
  RereadThroughMemory(true);
  keys_.ReshowSelectedKey();
  // Artifacts the catalogue no longer has left the model: no step before
  // this can be put back.
  ForgetSteps();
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
  // While the program starts up the setting is applied but not written back.
  if (!s_.StartingUp) SaveSettings();
}

void MainForm::SelectMainTab(int index) {
  // Set first, because both calls below read the tab from the state.
  s_.tabMain = index;
  ArrangeWindow();
  ShowDifferingCount();
}

void MainForm::ShowDifferingCount() {
  // The tab is tested first, so the defaults file is not looked at while the hands show. Only a
  // count of one gets the singular; zero reads "0 keys differ".
  if (s_.tabMain != 1 || !DefaultKeyValues()) return;
  const std::vector<bool> differ = KeysDifferingFromDefaults();
  const auto n = std::count(differ.begin(), differ.end(), true);
  SetHelpText(n == 1 ? std::string("1 key differs from the game's defaults")
                     : std::to_string(n) + " keys differ from the game's defaults");
}

void MainForm::SelectHandTab(int index) {
  // Keeps tabHands within 0 to 9, which AppendToCurrentHand relies on when it adds one to get the
  // hand.
  if (index < 0 || index >= kHandCount) return;
  s_.tabHands = index;
  Touch(kLayout);
}

void MainForm::PointerOver(std::string_view controlName) {
  // Tests whether there is a text, not whether it is empty, so an empty one still clears the bar.
  if (auto text = HelpTextFor(controlName)) SetHelpText(std::move(*text));
}

void MainForm::SetHelpText(std::string text) {
  // The same text again raises no counter, so moving the pointer within one control causes no
  // redraw.
  if (s_.barHelpBar == text) return;
  s_.barHelpBar = std::move(text);
  Touch(kHelpBar);
}

}  // namespace vorna
