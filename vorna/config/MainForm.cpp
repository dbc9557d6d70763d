/*
 * Sets up the form's state in s_ and keeps it in step with its views, and finds and reads the
 * game's files. Methods change s_ and then call Touch, which raises a revision count for each area
 * affected. Paths into the game folder come from SystemFile, and GameProfile builds on it to keep
 * the last parsed profile until the path or the file's stamp changes.
 */
#include "config/MainForm.h"

#include "FixedText.h"
#include "GamePaths.h"
#include "artifacts/BuiltInImages.h"
#include "config/GameFiles.h"
#include "config/HelpTexts.h"
#include "keys/CommandTables.h"

namespace vorna {

MainForm::MainForm(qen::Prompter& prompter, std::string appFolder) : prompter_(prompter) {
  s_.gAppPath = qen::WithTrailingSeparator(appFolder);
  // Needs gAppPath, set just above.
  catalogue_.SetPath(qen::ResolveNoCase(s_.gAppPath, {kCatalogueFile}));
  for (int h = 1; h <= kHandCount; ++h) {
    s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
    s_.cmdHand[static_cast<std::size_t>(h)][1].Visible = true;  // at start only button 1 of a hand shows
  }
  const auto& builtIn = BuiltInImages();
  for (int i = 0; i < kBuiltInImageCount; ++i) {
    const auto& image = builtIn[static_cast<std::size_t>(i)];
    // Taken before the push_back, so size() is the index the image is about to get: 0 for the
    // first.
    imageIndex_.emplace(std::string(image.Key), static_cast<int>(s_.imlArtifacts.size()));
    s_.imlArtifacts.push_back(ArtifactImage{std::string(image.Key), std::string(image.ClassName), i});
  }
  s_.Panel.cboBindType.Entries = BindTypeEntries();
  s_.Panel.cboSelectHands.Entries = HandEntries();
  s_.Layout = LayoutFor(false, 0);
}

// Areas combine as bits: kHands | kFlags raises r.hands and r.flags by one each and leaves the
// other counts alone.
void MainForm::Touch(unsigned areas) {
  Revisions& r = s_.Rev;
  if (areas & kHands) ++r.hands;
  if (areas & kKeyRows) ++r.keyRows;
  if (areas & kPanel) ++r.panel;
  if (areas & kArtifacts) ++r.artifacts;
  if (areas & kLabels) ++r.labels;
  if (areas & kLayout) ++r.layout;
  if (areas & kHelpBar) ++r.helpBar;
  if (areas & kFlags) ++r.flags;
  if (areas & kDialogs) ++r.dialogs;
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

// An empty name gives the System folder itself. Callers have to expect an empty path when no game
// folder is set.
std::string MainForm::SystemFile(std::string_view name) const {
  if (s_.gQenPath.empty()) return {};  // no GameFolder: there are no game files
  if (name.empty()) return qen::ResolveNoCase(s_.gQenPath, {kSystemFolder});
  return qen::ResolveNoCase(s_.gQenPath, {kSystemFolder, std::string(name)});
}

std::string MainForm::FindUserIni() const {
  if (s_.gQenPath.empty()) return {};
  return qen::FindEntryNoCase(SystemFile({}), kUserIniProbe);
}

const qen::ProfileDocument& MainForm::GameProfile(std::string_view fileName) {
  const std::string path = SystemFile(fileName);
  // The stamp is taken before the load. If the file changes in between, the kept stamp is the
  // older one, and the next call finds a difference and loads again.
  const FileStamp stamp = path.empty() ? FileStamp{} : StampOf(path);
  if (!path.empty()) changeGuard_.Seen(path, stamp);  // what VORNA read, for the check before a write
  // The returned reference is to the one cached document, so a later call for another path or a
  // changed file replaces its content.
  if (profile_.path == path && profile_.stamp == stamp && stamp.exists) return profile_.doc;
  profile_.path = path;
  profile_.stamp = stamp;
  if (!stamp.exists || !profile_.doc.Load(path)) {
    profile_.doc.LoadBytes({});
    profile_.stamp = FileStamp{};  // never reused
  }
  return profile_.doc;
}

std::string MainForm::OtherImagePath() const {
  return qen::ResolveNoCase(s_.gAppPath, {kImagesFolder, kOtherImage});
}

void MainForm::ClearHandTable() {
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function.
  vorna::ClearHandTable(s_.Hands);
  Touch(kHands);
}

void MainForm::ClearKeyTable() {
  vorna::ClearKeyTable(s_.Keys);
  Touch(kKeyRows);
}

// Resets the type shown in the list; the bindings in s_.Keys stay as they are.
void MainForm::ResetKeyListTypes() {
  for (KeyRow& row : s_.lstKeyBindings) row.Cells[kColBindType] = "None";
  Touch(kKeyRows);
}

// ---- Window -------------------------------------------------------------------

void MainForm::ArrangeWindow() {
  // The layout depends on both the mini interface flag and the main tab, so this has to run after
  // either changes.
  s_.Layout = LayoutFor(s_.mnuMiniInterface, s_.tabMain);
  Touch(kLayout);
}

void MainForm::ToggleMiniInterface() {
  s_.mnuMiniInterface = !s_.mnuMiniInterface;
  ArrangeWindow();
  // While StartingUp is set, the switch is not written back to the settings.
  if (!s_.StartingUp) SaveSettings();
}

void MainForm::SelectMainTab(int index) {
  s_.tabMain = index;
  ArrangeWindow();
}

void MainForm::SelectHandTab(int index) {
  // Hand tabs count from 0, unlike cmdHand and NextFreeSlot, whose hands start at 1.
  if (index < 0 || index >= kHandCount) return;
  s_.tabHands = index;
  Touch(kLayout);
}

void MainForm::PointerOver(std::string_view controlName) {
  // A control without a help text leaves the bar showing the previous one.
  if (auto text = HelpTextFor(controlName)) SetHelpText(std::move(*text));
}

void MainForm::SetHelpText(std::string text) {
  // Moving over the same control again raises no revision.
  if (s_.barHelpBar == text) return;
  s_.barHelpBar = std::move(text);
  Touch(kHelpBar);
}

}  // namespace vorna
