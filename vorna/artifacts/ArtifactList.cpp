#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "ProfileFile.h"
#include "config/MainForm.h"
#include "keys/CommandTables.h"

namespace vorna {

namespace {
std::string_view TrimView(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
constexpr std::int32_t kMaxListedRecords = 32767;

bool HoldsLineBreak(const ArtifactRecord& r) {
  return qen::HoldsLineBreak(r.Class_Name) || qen::HoldsLineBreak(r.Show_Name) || qen::HoldsLineBreak(r.Key_Name);
}
constexpr std::size_t kDescriptionBuffer = 512;  // at most 511 characters arrive
}  // namespace

bool MainForm::ImageKeyExists(std::string_view key) const { return FindImage(key) != nullptr; }

const ArtifactImage* MainForm::FindImage(std::string_view key) const {
  const auto it = imageIndex_.find(TrimView(key));
  return it == imageIndex_.end() ? nullptr : &s_.imlArtifacts[static_cast<std::size_t>(it->second)];
}

const ArtifactItem* MainForm::FindItem(std::string_view key) const {
  const auto it = itemIndex_.find(TrimView(key));
  return it == itemIndex_.end() ? nullptr : &s_.lstArtifactList[static_cast<std::size_t>(it->second)];
}

std::string MainForm::ItemTextForKey(std::string_view key) const {
  const ArtifactItem* item = FindItem(key);
  return item ? item->Text : std::string();
}

std::string MainForm::ImageTagForKey(std::string_view key) const {
  const ArtifactImage* image = FindImage(key);
  return image ? image->Tag : std::string();
}

void MainForm::LoadArtifactList() {
  const ArtifactCatalogue::Pin pin(catalogue_);
  s_.lstArtifactList.clear();
  itemIndex_.clear();
  const auto records = catalogue_.Records(std::min(s_.gLastRecord, kMaxListedRecords));
  for (const ArtifactRecord& record : records) {
    const std::string key = qen::TrimBlanks(record.Key_Name);
    // Items are filed under their image key: a record without a key, or
    // with the key of an earlier record, cannot be listed.
    if (key.empty() || itemIndex_.find(key) != itemIndex_.end()) continue;
    // Nor can one whose texts would not stand on one line of User.ini.
    if (HoldsLineBreak(record)) continue;
    const std::string className = qen::TrimBlanks(record.Class_Name);
    if (!ImageKeyExists(key)) {
      // Images added for a record stay until the program ends.
      imageIndex_.emplace(key, static_cast<int>(s_.imlArtifacts.size()));
      s_.imlArtifacts.push_back(ArtifactImage{key, className, -1});
    } else if (ArtifactImage& image = s_.imlArtifacts[static_cast<std::size_t>(imageIndex_.find(key)->second)];
               image.BuiltIn < 0) {
      // but an added one takes the class name the catalogue gives now: an
      // artifact deleted and added again under the same key may have a new
      // one. A built-in picture keeps its own class name.
      image.Tag = className;
    }
    itemIndex_.emplace(key, static_cast<int>(s_.lstArtifactList.size()));
    s_.lstArtifactList.push_back(ArtifactItem{key, qen::TrimBlanks(record.Show_Name), className, key});
  }
  if (!s_.lstArtifactList.empty()) {
    ArtifactItemClick(0);
  } else {
    // An empty catalogue leaves the artifact panel blank.
    s_.SelectedArtifact = -1;
    s_.lblArtifactTitle.clear();
    s_.lblArtifactDescription.clear();
  }
  // The drop-down lists every record up to gLastRecord: the list's records
  // when those are all of them.
  if (s_.gLastRecord <= kMaxListedRecords) {
    LoadArtifactCombo(records);
  } else {
    LoadArtifactCombo(catalogue_.Records(s_.gLastRecord));
  }
  Touch(kArtifacts | kLabels);
}

void MainForm::LoadArtifactCombo(const std::vector<ArtifactRecord>& records) {
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const ArtifactRecord& record : records)
    if (!HoldsLineBreak(record)) names.push_back(qen::TrimBlanks(record.Show_Name));
  s_.Panel.cboArtifactList = ComboState{SortedForDisplay(std::move(names)), -1, {}};
  Touch(kArtifacts | kPanel);
}

void MainForm::ArtifactItemClick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= s_.lstArtifactList.size()) return;
  s_.SelectedArtifact = index;
  const ArtifactItem& item = s_.lstArtifactList[static_cast<std::size_t>(index)];
  s_.lblArtifactDescription.clear();
  s_.lblArtifactTitle = item.Text;
  ShowArtifactDescription(item);
  Touch(kArtifacts | kLabels);
}

void MainForm::ShowArtifactDescription(const ArtifactItem& item) {
  // The seal is described in the game's own localisation file.
  const bool seal = item.Tag == "Seal";
  const std::string file = SystemFile((seal ? "qen" : "velith") + s_.LanguageExt);
  const std::string section = seal ? std::string("SealInventory") : item.Tag;
  std::string text = "None";
  if (!file.empty())
    text = qen::ReadProfileString(file, qen::Utf8ToCp1252Lossy(section), "Description", "None", kDescriptionBuffer);
  s_.lblArtifactDescription = qen::TrimBlanks(qen::Cp1252ToUtf8(text));
}

bool MainForm::ArtifactDragStart() {
  if (s_.SelectedArtifact < 0 || static_cast<std::size_t>(s_.SelectedArtifact) >= s_.lstArtifactList.size()) {
    s_.DraggedArtifact.reset();
    return false;
  }
  s_.DraggedArtifact = s_.lstArtifactList[static_cast<std::size_t>(s_.SelectedArtifact)];
  return true;
}

void MainForm::ArtifactMouseUp(MouseButton button) {
  if (button == MouseButton::Right) {
    ArtifactDragStart();  // the selected item, not necessarily the one under the pointer
    if (s_.tabMain != 0) {
      AppendKeySlot();
    } else {
      AppendToCurrentHand();
    }
  }
  MarkChanged();  // every release over the list counts as a change
}

}  // namespace vorna
