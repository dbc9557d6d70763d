/*
 * Keeps the state of the main window's controls in step with one ServerSettings. User input opens
 * a Command and calls a Put method, which stores the new value and, as a rule, runs the control's
 * handler if the value changed; the handler writes the setting and may Put further controls. A Put
 * that changes nothing stops there, which ends such chains. The two tabs share many settings, and
 * a change made on one reaches the other's boxes when SelectTab switches to it. While
 * LoadingCitadel is set, the up-down handlers leave labels and settings alone, so loaded values
 * are not overwritten.
 */
#include "FormControls.h"

#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "MapLists.h"
#include "NumericText.h"
#include "OneLine.h"
#include "SealsPerCitadelRange.h"
#include "SettingsFile.h"
#include "SettingsPath.h"

namespace tarnhold {

namespace {

// Drops the characters Windows-1252 cannot hold.
std::string KeepCp1252(const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the UTF-8 character: 0xE2 >> 4 is 0xE, so three bytes. A
    // byte that can start no character counts as one, so the loop always advances.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character broken off at the end of the text must not reach past it.
    len = std::min(len, utf8.size() - i);
    const std::string ch = utf8.substr(i, len);
    if (qen::FitsCp1252(ch)) out += ch;
    i += len;
  }
  return out;
}

// The limit counts characters, not bytes, and a limit of 0 or less means the text is never cut.
std::string CutTo(const std::string& text, int maxLength) {
  if (maxLength <= 0 || qen::Utf8Length(text) <= static_cast<std::size_t>(maxLength)) return text;
  return qen::Utf8Left(text, static_cast<std::size_t>(maxLength));
}

std::string Decimal(int n) { return std::to_string(n); }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The length of the common start of a and b, at a character's start.
std::size_t CommonStart(const std::string& a, const std::string& b) {
  // Bytes are compared first, and the second loop then steps back out of a half-matched character.
  // "é" (C3 A9) and "è" (C3 A8) share C3, but b[1] is a continuation byte, so the result is 0, not
  // 1.
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  while (n > 0 && n < b.size() && (static_cast<unsigned char>(b[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The length of the common end of a and b, at a character's start, leaving
// the first start bytes of both alone.
std::size_t CommonEnd(const std::string& a, const std::string& b, std::size_t start) {
  // Leaving out the first start bytes keeps the two common parts from overlapping. From "aa" to
  // "aaa" the start is 2 and nothing is left of a, so the end is 0 and the insertion is one "a".
  std::size_t n = 0;
  while (n < a.size() - start && n < b.size() - start && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  while (n > 0 && (static_cast<unsigned char>(b[b.size() - n]) & 0xC0) == 0x80) --n;
  return n;
}

// The path box after an edit from before to edited, as a box with a maximum
// length takes it: what the edit inserts is cut where the stored form of the
// folder (which counts bytes, not characters) would pass the limit, and what
// it removes is always removed.
std::string FitPathEdit(const std::string& before, const std::string& edited, std::size_t limit) {
  if (qen::StoredPathLength(edited) <= limit) return edited;
  // The edit is seen as one replaced stretch between a common head and tail. With a limit of 5 and
  // letters stored as one byte each, "abcd" edited to "abXYZcd" has head "ab", tail "cd" and
  // insertion "XYZ"; only "X" fits, giving "abXcd".
  const std::size_t start = CommonStart(before, edited);
  const std::size_t end = CommonEnd(before, edited, start);
  const std::string head = edited.substr(0, start);
  const std::string tail = edited.substr(edited.size() - end);
  const std::string inserted = edited.substr(start, edited.size() - end - start);
  // Every character adds to the stored form, so at most limit of them fit.
  std::string fitted;
  for (std::size_t n = 1; n <= limit; ++n) {
    const std::string candidate = qen::Utf8Left(inserted, n);
    // An unchanged size means the insertion is used up, or was empty from the start. The tail is
    // measured along with the head, because it stays in the box behind whatever is inserted.
    if (candidate.size() == fitted.size() || qen::StoredPathLength(head + candidate + tail) > limit) break;
    fitted = candidate;
  }
  return head + fitted + tail;
}

}  // namespace

FormControls::FormControls(Tell tell) : tell_(std::move(tell)) {
  // The up-downs' design ranges.
  upDowns_[static_cast<int>(UpDown::NumberOfCitadels)] = {2, 4, 2};
  upDowns_[static_cast<int>(UpDown::SealsToWin)] = {2, 4, 2};
  // Only a starting range: ApplySealsPerCitadelRange replaces it once the other two up-downs yield
  // a range.
  upDowns_[static_cast<int>(UpDown::SealsPerCitadel)] = {1, 1, 1};
}

bool FormControls::MapSelected(Mode mode) const {
  return List(mode == Mode::Arena ? ListBox::ArenaSelectMap : ListBox::CitadelSelectMap).index >= 0;
}

// The label is kept apart from the value because the handlers skip it during a load; the loading
// code then calls this itself.
void FormControls::PutResultLabel(UpDown upDown) {
  resultLabels_[static_cast<int>(upDown)] = Decimal(UpDownOf(upDown).value);
}

// ---------------------------------------------------------------------------
// Start-up

void FormControls::Startup(const std::string& appFolder, const std::string& gameFolder) {
  Command command(*this);
  // Both folders must be set before the path box is filled, since PathChange reads the map lists
  // from GameFolder and writes the settings file to AppFolder.
  settings_.AppFolder = appFolder;
  settings_.GameFolder = gameFolder;
  settings_.ResetToDefaults();
  FillTrueFalseLists();
  // These calls matter when the path box already holds the folder's text, for example when both
  // are empty: PutText then returns early and PathChange does not fill the lists.
  ListArenaMaps();
  ListCitadelMaps(0);
  PutText(TextBox::QenPath, qen::TrimBlanks(settings_.GameFolder));
  PutText(TextBox::ArenaServerName, qen::TrimBlanks(settings_.ArenaServerName));
  PutText(TextBox::CitadelServerName, qen::TrimBlanks(settings_.CitadelServerName));

  // The Arena tab.
  if (List(ListBox::ArenaSelectMap).index >= 0) {
    PutListIndex(ListBox::ArenaSelectMap, 0);
    settings_.ArenaMap = List(ListBox::ArenaSelectMap).Text();
  }
  // The defaults' passwords are empty: nothing to trim.
  PutSharedSettings(kArenaTab);

  // The Citadel tab.
  PutUpDownValue(UpDown::NumberOfCitadels, settings_.NumberOfCitadels);
  // Needed even though the handler writes the label too: if the setting equals the up-down's
  // current value, PutUpDownValue returns without running the handler and the label would stay
  // empty.
  PutResultLabel(UpDown::NumberOfCitadels);
  if (List(ListBox::CitadelSelectMap).index >= 0) {
    PutListIndex(ListBox::CitadelSelectMap, 0);
    settings_.CitadelMap = List(ListBox::CitadelSelectMap).Text();
  }
  PutNumericText(NumericBox::CitadelTimeLimit, Decimal(settings_.TimeLimit));
  PutListIndex(ListBox::CycleCitadelLevels, settings_.CycleLevels);
  PutNumericText(NumericBox::CitadelKillsToWin, Decimal(settings_.KillsToWin));
  PutUpDownValue(UpDown::SealsToWin, settings_.SealsToWin);
  PutResultLabel(UpDown::SealsToWin);
  PutUpDownValue(UpDown::SealsPerCitadel, settings_.SealsPerCitadel);
  PutResultLabel(UpDown::SealsPerCitadel);
  PutCitadelTeamsAndAccess();

  settings_.LoadingCitadel = false;
}

void FormControls::FillTrueFalseLists() {
  // The order of the entries makes the index equal to the setting: 0 is "False" and 1 is "True",
  // and ListClick stores the index as it is. Entries are appended, so this must run once per
  // object.
  for (ListBox list : {ListBox::CycleArenaLevels, ListBox::CycleCitadelLevels, ListBox::AutoTeamSelection}) {
    ListState& l = lists_[static_cast<int>(list)];
    l.items.push_back("False");
    l.items.push_back("True");
  }
}

void FormControls::ListArenaMaps() {
  ListState& l = lists_[static_cast<int>(ListBox::ArenaSelectMap)];
  l.items = ListArenaMapNames(settings_.GameFolder);
  // Resetting the index directly makes PutListIndex see a change even if entry 0 was selected
  // before. Its handler then stores the new first map's name. With no maps nothing is selected and
  // ArenaMap keeps its former name.
  l.index = -1;
  if (!l.items.empty()) PutListIndex(ListBox::ArenaSelectMap, 0);
}

void FormControls::ListCitadelMaps(int filter) {
  ListState& l = lists_[static_cast<int>(ListBox::CitadelSelectMap)];
  // The filter is 0 at start-up and the number of citadels in later calls. As in ListArenaMaps, a
  // refill selects the first map and so overwrites CitadelMap, which a caller that wants the old
  // name must save beforehand.
  l.items = ListCitadelMapNames(settings_.GameFolder, filter);
  l.index = -1;
  if (!l.items.empty()) PutListIndex(ListBox::CitadelSelectMap, 0);
}

// ---------------------------------------------------------------------------
// The game folder

void FormControls::SetPathText(const std::string& text) { SetText(TextBox::QenPath, text); }

// Runs at every change of the path box, so both map selections fall back to their first entry and
// the folder is saved each time.
void FormControls::PathChange() {
  settings_.GameFolder = qen::TrimBlanks(Text(TextBox::QenPath));
  ListArenaMaps();
  ListCitadelMaps(settings_.NumberOfCitadels);
  qen::FileError error;
  if (WriteSettingsFile(settings_.AppFolder, settings_.GameFolder, &error)) {
    // A successful write rearms the message, so a later failure is reported again.
    settingsWriteFailed_ = false;
  } else if (!settingsWriteFailed_) {
    // Every keystroke rewrites the file: say it once, not at every key.
    settingsWriteFailed_ = true;
    tell_("The game folder cannot be remembered: " + error.Describe(), qen::MsgIcon::Exclamation);
  }
}

void FormControls::ChooseGameFolder(const std::string& picked) {
  Command command(*this);
  const std::string chosen = qen::TrimBlanks(picked);
  // Compared with the folder as picked, before the System suffix is removed and a separator added.
  if (chosen.empty() || chosen == qen::TrimBlanks(settings_.GameFolder)) return;
  std::string folder = chosen;
  // Choosing the game's System folder selects the game folder itself.
  const std::string systemSuffix = std::string(1, qen::PathSeparator()) + "System";
  // The separator is part of the suffix, so a folder named "MySystem" is not mistaken for
  // "System". On Windows "C:\Qen\System" becomes "C:\Qen" here and "C:\Qen\" below.
  if (folder.size() >= systemSuffix.size() &&
      folder.compare(folder.size() - systemSuffix.size(), systemSuffix.size(), systemSuffix) == 0) {
    folder.erase(folder.size() - systemSuffix.size());
  }
  // A System folder directly under the root leaves an empty string after the cut; the added
  // separator turns it into the root.
  if (folder.empty() || folder.back() != qen::PathSeparator()) folder += qen::PathSeparator();
  // A cut path would be another folder: one that cannot be stored is not taken.
  if (qen::StoredPathLength(folder) > static_cast<std::size_t>(MaxLengthOf(TextBox::QenPath))) {
    const std::string current = qen::TrimBlanks(Text(TextBox::QenPath));
    tell_("The folder " + Quote(folder) +
              " cannot be used: its path is too long to be remembered. Tarnhold stores a path of at most " +
              std::to_string(MaxLengthOf(TextBox::QenPath)) +
              " characters, and a letter outside the Western European alphabets takes two or more of them.\n\n"
              "The Qen Path stays " +
              (current.empty() ? std::string("empty") : Quote(current)) + ".",
          qen::MsgIcon::Exclamation);
    return;
  }
  settings_.GameFolder = folder;
  // PathChange, run from here, relists the maps and saves the folder. If the box already holds
  // this path, as when the System folder inside the current game folder is picked, nothing runs
  // and the map selections stay.
  PutText(TextBox::QenPath, folder);
}

// ---------------------------------------------------------------------------
// Text boxes

void FormControls::SetText(TextBox box, const std::string& text) {
  Command command(*this);
  if (box == TextBox::QenPath) {
    // A folder's name may hold any letter: the settings files store the ones
    // the code page cannot hold in a form of their own.
    PutText(box, FitPathEdit(Text(box), qen::WithoutLineBreaks(text), MaxLengthOf(box)));
    return;
  }
  // Characters are dropped before PutText cuts the text, so the dropped ones use up none of the
  // box's length.
  PutText(box, KeepCp1252(qen::WithoutLineBreaks(text)));
}

// The text is cut before it is compared, so typing past the limit of a full box counts as no
// change and runs no handler. The new text must be stored before TextChange, which reads it back
// from the box.
void FormControls::PutText(TextBox box, std::string text) {
  text = CutTo(text, MaxLengthOf(box));
  std::string& current = texts_[static_cast<int>(box)];
  if (text == current) return;
  current = std::move(text);
  TextChange(box);
}

void FormControls::TextChange(TextBox box) {
  const std::string& text = Text(box);
  switch (box) {
    case TextBox::QenPath:
      PathChange();
      break;
    case TextBox::ArenaServerName:
      settings_.ArenaServerName = qen::TrimBlanks(text);
      break;
    case TextBox::CitadelServerName:
      settings_.CitadelServerName = qen::TrimBlanks(text);
      break;
    // Both tabs' boxes write the same setting. The other tab's box keeps its old text until
    // PutSharedSettings fills it.
    case TextBox::ArenaAdminPassword:
    case TextBox::CitadelAdminPassword:
      settings_.AdminPassword = text;  // as typed, blanks and all
      break;
    case TextBox::ArenaGamePassword:
    case TextBox::CitadelGamePassword:
      settings_.GamePassword = text;
      break;
  }
}

// ---------------------------------------------------------------------------
// Numeric boxes

void FormControls::TypeKey(NumericBox box, char32_t key) {
  // Works on the text's end only. Removing or adding a single byte relies on every accepted key
  // being a one-byte character.
  if (!IsNumericKey(key)) return;  // swallowed
  std::string text = NumericText(box);
  if (key == U'\b') {
    if (text.empty()) return;
    text.pop_back();
  } else {
    // At full length the key is refused; nothing already typed is pushed out.
    if (static_cast<int>(text.size()) >= InfoOf(box).maxLength) return;
    text += static_cast<char>(key);
  }
  Command command(*this);
  PutNumericText(box, text);
}

void FormControls::SetNumericText(NumericBox box, const std::string& text) {
  Command command(*this);
  std::string filtered = FilterNumericText(text);
  // Filtering comes first, so that only characters the box keeps count towards its length. A
  // pasted "123" in a two-character box becomes "12".
  PutNumericText(box, CutTo(filtered, InfoOf(box).maxLength));
}

// Unlike typed input, a setting put here is not cut to the box's length. A loaded TimeLimit of 100
// arrives whole as "100", so NumericChange rejects it instead of accepting "10".
void FormControls::PutNumericText(NumericBox box, std::string text) {
  std::string& current = numericTexts_[static_cast<int>(box)];
  if (text == current) return;
  current = std::move(text);
  NumericChange(box);
}

// Typing "61" into a time limit box first stores 6, then finds 61 above 60: the user is told, the
// box is emptied and TimeLimit stays 6.
void FormControls::NumericChange(NumericBox box) {
  const NumericBoxInfo info = InfoOf(box);
  // Empty text, or text that is no number: the setting keeps its value.
  const std::optional<long long> number = ParseNumericText(NumericText(box));
  if (!number) return;
  if (*number > info.upper) {
    // Messages are remembered by settings field, not by box, so the Arena and Citadel boxes of one
    // setting give one message per Command.
    if (std::find(rangeMessagesShown_.begin(), rangeMessagesShown_.end(), info.field) == rangeMessagesShown_.end()) {
      rangeMessagesShown_.push_back(info.field);
      tell_(RangeMessage(info.upper), qen::MsgIcon::None);
    }
    // This calls NumericChange again with empty text, which holds no number, so the recursion ends
    // there.
    PutNumericText(box, "");
    return;
  }
  // Keeps the cast to 16 bits from wrapping; the upper side is already bounded by info.upper,
  // which is at most 100.
  settings_.*info.field = static_cast<std::int16_t>(std::max<long long>(*number, -32768));
}

// ---------------------------------------------------------------------------
// Lists and check boxes

void FormControls::SelectListEntry(ListBox list, int index) {
  Command command(*this);
  PutListIndex(list, index);
}

void FormControls::PutListIndex(ListBox list, int index) {
  ListState& l = lists_[static_cast<int>(list)];
  // An index outside the list is ignored and the old selection stays: a CycleLevels of 2 changes
  // nothing in a list of two entries. -1 is allowed and clears the selection, but runs no handler,
  // so the setting keeps its value.
  if (index < -1 || index >= static_cast<int>(l.items.size()) || index == l.index) return;
  l.index = index;
  if (index >= 0) ListClick(list);
}

void FormControls::ListClick(ListBox list) {
  const ListState& l = List(list);
  switch (list) {
    case ListBox::ArenaSelectMap:
      settings_.ArenaMap = l.Text();
      break;
    case ListBox::CitadelSelectMap:
      settings_.CitadelMap = l.Text();
      break;
    case ListBox::CycleArenaLevels:
    case ListBox::CycleCitadelLevels:
      settings_.CycleLevels = static_cast<std::int16_t>(l.index);
      break;
    case ListBox::AutoTeamSelection:
      settings_.AutoTeamSelection = static_cast<std::int16_t>(l.index);
      break;
  }
}

void FormControls::SetLoopChecked(Mode mode, bool checked) {
  Command command(*this);
  PutCheck(mode, checked);
}

void FormControls::PutCheck(Mode mode, bool checked) {
  // Uses the same index order as LoopChecked, which LoopClick calls to read the box; the two must
  // agree.
  bool& current = loopChecks_[mode == Mode::Arena ? 0 : 1];
  if (current == checked) return;
  current = checked;
  LoopClick(mode);
}

void FormControls::LoopClick(Mode mode) { settings_.LoopServer = LoopChecked(mode) ? 1 : 0; }

// ---------------------------------------------------------------------------
// The up-downs of the Citadel tab

void FormControls::SetUpDownValue(UpDown upDown, int value) {
  Command command(*this);
  PutUpDownValue(upDown, value);
}

// A step past either end is clamped back to the current value, so it does nothing: at 4 citadels,
// 5 becomes 4 again.
void FormControls::SpinUp(UpDown upDown) { SetUpDownValue(upDown, UpDownOf(upDown).value + 1); }
void FormControls::SpinDown(UpDown upDown) { SetUpDownValue(upDown, UpDownOf(upDown).value - 1); }

bool FormControls::PutUpDownValue(UpDown upDown, int value, bool force) {
  UpDownState& u = upDowns_[static_cast<int>(upDown)];
  // std::clamp needs min to be no greater than max, so a range must be complete before a value is
  // put.
  value = std::clamp(value, u.min, u.max);
  if (value == u.value && !force) return false;
  // Stored before the handler runs, because the handlers read the value from the up-down.
  u.value = value;
  switch (upDown) {
    case UpDown::NumberOfCitadels:
      NumberOfCitadelsChange();
      break;
    case UpDown::SealsToWin:
      SealsToWinChange();
      break;
    case UpDown::SealsPerCitadel:
      SealsPerCitadelChange();
      break;
  }
  // NumberOfCitadelsChange relies on this result to know whether the seals-to-win handler has
  // already updated the range.
  return true;
}

void FormControls::NumberOfCitadelsChange() {
  const int value = UpDownOf(UpDown::NumberOfCitadels).value;
  // Going from 2 to 3 citadels with 2 seals to win sets the seals to 3, and that handler applies
  // the range. With 3 seals already set no handler runs, so the range is applied directly. Either
  // way it happens once.
  if (!settings_.LoadingCitadel) {
    PutResultLabel(UpDown::NumberOfCitadels);
    settings_.NumberOfCitadels = static_cast<std::int16_t>(value);
    // Seals to win follows; when it already has the value its handler does not
    // run, but the seals-per-citadel range must still fit the new pair.
    if (!PutUpDownValue(UpDown::SealsToWin, value)) ApplySealsPerCitadelRange();
  }
  // Also runs during a load, where the setting holds the loaded number. The refill selects the
  // first map, which is why ShowCitadelConfig saves the map's name first.
  ListCitadelMaps(settings_.NumberOfCitadels);
}

void FormControls::SealsToWinChange() {
  if (!settings_.LoadingCitadel) {
    const int value = UpDownOf(UpDown::SealsToWin).value;
    PutResultLabel(UpDown::SealsToWin);
    settings_.SealsToWin = static_cast<std::int16_t>(value);
  }
  // Outside the condition on purpose: a load needs the range of the loaded pair before it can put
  // the seals per citadel.
  ApplySealsPerCitadelRange();
}

void FormControls::ApplySealsPerCitadelRange() {
  const std::optional<SealRange> range =
      SealsPerCitadelRange(UpDownOf(UpDown::NumberOfCitadels).value, UpDownOf(UpDown::SealsToWin).value);
  // Without a range for this pair, the previous range and value stay.
  if (!range) return;
  UpDownState& u = upDowns_[static_cast<int>(UpDown::SealsPerCitadel)];
  // Both bounds are set before the value, because PutUpDownValue clamps to them.
  u.min = range->low;
  u.max = range->high;
  // The value goes to the range's low end; its handler runs once even when the
  // value happens to be the same, so label and setting follow the new range.
  PutUpDownValue(UpDown::SealsPerCitadel, range->low, true);
}

void FormControls::SealsPerCitadelChange() {
  // During a load, applying the range moves the up-down to its low end. Returning here keeps that
  // from replacing the loaded SealsPerCitadel, which ShowCitadelConfig puts afterwards.
  if (settings_.LoadingCitadel) return;
  const int value = UpDownOf(UpDown::SealsPerCitadel).value;
  PutResultLabel(UpDown::SealsPerCitadel);
  settings_.SealsPerCitadel = static_cast<std::int16_t>(value);
}

// ---------------------------------------------------------------------------
// Tabs

void FormControls::SelectTab(int index) {
  if (index != kArenaTab && index != kCitadelTab) return;
  // Selecting the current tab refreshes nothing, so code that changes settings must fill that
  // tab's controls itself.
  if (index == currentTab_) return;
  Command command(*this);
  const int previous = currentTab_;
  currentTab_ = index;
  TabClick(previous);
}

// With two tabs, the one shown is the one that was not previous. A box emptied by an out-of-range
// number gets its setting back this way when the user returns to its tab.
void FormControls::TabClick(int previousTab) {
  // The shared settings follow the user to the tab now shown.
  PutSharedSettings(previousTab != kArenaTab ? kArenaTab : kCitadelTab);
}

// Also covers AutoTeamSelection and MaxTeamSize, which have controls on the Citadel tab only and
// so are not in PutSharedSettings.
void FormControls::PutCitadelTeamsAndAccess() {
  PutListIndex(ListBox::AutoTeamSelection, settings_.AutoTeamSelection);
  PutNumericText(NumericBox::CitadelPlayerCountLimit, Decimal(settings_.PlayerCountLimit));
  PutNumericText(NumericBox::MaxTeamSize, Decimal(settings_.MaxTeamSize));
  PutNumericText(NumericBox::CitadelMaxClientFrameRate, Decimal(settings_.MaxClientFrameRate));
  PutText(TextBox::CitadelAdminPassword, settings_.AdminPassword);
  PutText(TextBox::CitadelGamePassword, settings_.GamePassword);
  PutCheck(Mode::Citadel, settings_.LoopServer != 0);
}

// Copies from the settings to one tab's controls. The handlers that run write to the same settings
// the values came from, so the order of the calls does not matter.
void FormControls::PutSharedSettings(int tab) {
  const bool arena = tab == kArenaTab;
  PutNumericText(arena ? NumericBox::ArenaKillsToWin : NumericBox::CitadelKillsToWin, Decimal(settings_.KillsToWin));
  PutNumericText(arena ? NumericBox::ArenaTimeLimit : NumericBox::CitadelTimeLimit, Decimal(settings_.TimeLimit));
  PutListIndex(arena ? ListBox::CycleArenaLevels : ListBox::CycleCitadelLevels, settings_.CycleLevels);
  PutNumericText(arena ? NumericBox::ArenaPlayerCountLimit : NumericBox::CitadelPlayerCountLimit,
                 Decimal(settings_.PlayerCountLimit));
  PutNumericText(arena ? NumericBox::ArenaMaxClientFrameRate : NumericBox::CitadelMaxClientFrameRate,
                 Decimal(settings_.MaxClientFrameRate));
  PutText(arena ? TextBox::ArenaAdminPassword : TextBox::CitadelAdminPassword, settings_.AdminPassword);
  PutText(arena ? TextBox::ArenaGamePassword : TextBox::CitadelGamePassword, settings_.GamePassword);
  PutCheck(arena ? Mode::Arena : Mode::Citadel, settings_.LoopServer != 0);
}

// ---------------------------------------------------------------------------
// A loaded configuration and the file names

int FormControls::FindListEntry(const std::string& name, ListBox list) const {
  // Returns -1 for an empty list, but 0 for a name that is not found, so a configuration naming a
  // missing map falls back to the first one. Blanks around names are ignored; letter case counts.
  const ListState& l = List(list);
  if (l.items.empty()) return -1;
  const std::string wanted = qen::TrimBlanks(name);
  for (std::size_t i = 0; i < l.items.size(); ++i) {
    if (qen::TrimBlanks(l.items[i]) == wanted) return static_cast<int>(i);
  }
  return 0;
}

void FormControls::ShowArenaConfig(ServerSettings loaded) {
  Command command(*this);
  // Replaces everything, AppFolder included. A changed path makes PathChange write the settings
  // file there, so loaded must already carry the right AppFolder.
  settings_ = std::move(loaded);
  const std::string kept = settings_.ArenaMap;
  PutText(TextBox::QenPath, qen::TrimBlanks(settings_.GameFolder));
  // Called even though PathChange may have just done it: with an unchanged path PutText runs no
  // handler. Both ways select the first map and overwrite ArenaMap, hence the saved copy, which
  // also survives when the list is empty.
  ListArenaMaps();
  settings_.ArenaMap = kept;
  PutText(TextBox::ArenaServerName, qen::TrimBlanks(settings_.ArenaServerName));
  if (!List(ListBox::ArenaSelectMap).items.empty()) {
    PutListIndex(ListBox::ArenaSelectMap, FindListEntry(settings_.ArenaMap, ListBox::ArenaSelectMap));
    // Needed when the loaded map is missing: entry 0 is already selected, so PutListIndex runs no
    // handler and ArenaMap would still hold the missing name.
    settings_.ArenaMap = List(ListBox::ArenaSelectMap).Text();
  }
  PutSharedSettings(kArenaTab);
  SelectTab(kArenaTab);
}

void FormControls::ShowCitadelConfig(ServerSettings loaded) {
  Command command(*this);
  settings_ = std::move(loaded);
  // Must be set before the first up-down is put, or the number of citadels would overwrite the
  // loaded seals to win.
  settings_.LoadingCitadel = true;
  const std::string kept = qen::TrimBlanks(settings_.CitadelMap);
  PutText(TextBox::QenPath, qen::TrimBlanks(settings_.GameFolder));
  settings_.CitadelMap = kept;
  PutText(TextBox::CitadelServerName, qen::TrimBlanks(settings_.CitadelServerName));

  // LoadingCitadel is set: the up-down handlers refill the map list and set the
  // seals-per-citadel range but leave labels and settings alone. They run even
  // when a value is unchanged, so list and range always match the loaded pair.
  PutUpDownValue(UpDown::NumberOfCitadels, settings_.NumberOfCitadels, true);
  // The labels are written by hand because the handlers skip them while LoadingCitadel is set.
  PutResultLabel(UpDown::NumberOfCitadels);
  PutUpDownValue(UpDown::SealsToWin, settings_.SealsToWin, true);
  PutResultLabel(UpDown::SealsToWin);
  // Comes after the seals to win, whose handler sets the range this value is clamped to.
  PutUpDownValue(UpDown::SealsPerCitadel, settings_.SealsPerCitadel);
  PutResultLabel(UpDown::SealsPerCitadel);

  if (!List(ListBox::CitadelSelectMap).items.empty()) {
    PutListIndex(ListBox::CitadelSelectMap, FindListEntry(kept, ListBox::CitadelSelectMap));
    settings_.CitadelMap = List(ListBox::CitadelSelectMap).Text();
  }
  PutNumericText(NumericBox::CitadelTimeLimit, Decimal(settings_.TimeLimit));
  PutListIndex(ListBox::CycleCitadelLevels, settings_.CycleLevels);
  PutNumericText(NumericBox::CitadelKillsToWin, Decimal(settings_.KillsToWin));
  PutCitadelTeamsAndAccess();
  SelectTab(kCitadelTab);
  // Cleared last; from here on the up-down handlers write labels and settings again.
  settings_.LoadingCitadel = false;
}

// FileNameField picks the settings member for this mode and kind. The name is stored directly,
// with no control or handler involved.
void FormControls::PutFileName(Mode mode, FileKind kind, std::string name) {
  settings_.*FileNameField(mode, kind) = std::move(name);
}

}  // namespace tarnhold
