#include "catalogue/Catalogue.h"

#include <algorithm>

#include "Cp1252.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "OneLine.h"
#include "ProfileFile.h"
#include "catalogue/BuiltInImages.h"
#include "model/DisplayOrder.h"
#include "model/GameFiles.h"

namespace vorna {

namespace {
std::string_view TrimView(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
constexpr std::int32_t kMaxListedRecords = 32767;

bool HoldsLineBreak(const ArtifactCatalogue::Names& r) {
  return qen::HoldsLineBreak(r.Class_Name) || qen::HoldsLineBreak(r.Show_Name) || qen::HoldsLineBreak(r.Key_Name);
}
constexpr std::size_t kDescriptionBuffer = 512;  // at most 511 characters arrive
}  // namespace

Catalogue::Catalogue(qen::Prompter& prompter, const std::string& appFolder) : prompter_(prompter) {
  catalogue_.SetPath(qen::ResolveNoCase(appFolder, {kCatalogueFile}));
  const auto& builtIn = BuiltInImages();
  for (int i = 0; i < kBuiltInImageCount; ++i) {
    const auto& image = builtIn[static_cast<std::size_t>(i)];
    imageIndex_.emplace(std::string(image.Key), static_cast<int>(s_.imlArtifacts.size()));
    s_.imlArtifacts.push_back(ArtifactImage{std::string(image.Key), std::string(image.ClassName), i});
  }
}

void Catalogue::Open(const std::string& appFolder) {
  catalogue_.SetPath(qen::ResolveNoCase(appFolder, {kCatalogueFile}));
  s_.gLastRecord = catalogue_.CountRecords();
}

void Catalogue::Message(const std::string& text, const std::string& title, qen::MsgIcon icon) {
  prompter_.Message(text, title, icon, qen::MsgButtons::Ok);
}

bool Catalogue::ImageKeyExists(std::string_view key) const { return FindImage(key) != nullptr; }

const ArtifactImage* Catalogue::FindImage(std::string_view key) const {
  const auto it = imageIndex_.find(TrimView(key));
  return it == imageIndex_.end() ? nullptr : &s_.imlArtifacts[static_cast<std::size_t>(it->second)];
}

const ArtifactItem* Catalogue::FindItem(std::string_view key) const {
  const auto it = itemIndex_.find(TrimView(key));
  return it == itemIndex_.end() ? nullptr : &s_.lstArtifactList[static_cast<std::size_t>(it->second)];
}

std::string Catalogue::ItemTextForKey(std::string_view key) const {
  const ArtifactItem* item = FindItem(key);
  return item ? item->Text : std::string();
}

std::string Catalogue::ImageTagForKey(std::string_view key) const {
  const ArtifactImage* image = FindImage(key);
  return image ? image->Tag : std::string();
}

void Catalogue::SetSlotButton(SlotButton& button, std::string_view imageKey, std::string_view fallbackClass) const {
  const std::string key = qen::TrimBlanks(imageKey);
  const ArtifactImage* image = key.empty() ? nullptr : FindImage(key);
  const ArtifactItem* item = key.empty() ? nullptr : FindItem(key);
  button.Picture = image ? key : std::string();
  button.Tag = image ? image->Tag : qen::TrimBlanks(fallbackClass);
  if (item) {
    button.ToolTip = item->Text;
  } else {
    const std::string shown = GetShowName(button.Tag);
    button.ToolTip = shown.empty() ? button.Tag : shown;
  }
  button.Visible = true;
}

void Catalogue::LoadArtifactList(const GameFolder& game) {
  const ArtifactCatalogue::Pin pin(catalogue_);
  s_.lstArtifactList.clear();
  itemIndex_.clear();
  const auto records = catalogue_.TrimmedNames(std::min(s_.gLastRecord, kMaxListedRecords));
  s_.lstArtifactList.reserve(records.size());
  itemIndex_.reserve(records.size());
  for (const ArtifactCatalogue::Names& record : records) {
    // The names come trimmed: the indexes are looked in as they are.
    const std::string_view key = record.Key_Name;
    // Items are filed under their image key: a record without a key, or
    // with the key of an earlier record, cannot be listed.
    if (key.empty() || itemIndex_.find(key) != itemIndex_.end()) continue;
    // Nor can one whose texts would not stand on one line of User.ini.
    if (HoldsLineBreak(record)) continue;
    if (const auto image = imageIndex_.find(key); image == imageIndex_.end()) {
      // Images added for a record stay until the program ends.
      imageIndex_.emplace(std::string(key), static_cast<int>(s_.imlArtifacts.size()));
      s_.imlArtifacts.push_back(ArtifactImage{std::string(key), std::string(record.Class_Name), -1});
    } else if (ArtifactImage& added = s_.imlArtifacts[static_cast<std::size_t>(image->second)]; added.BuiltIn < 0) {
      // but an added one takes the class name the catalogue gives now: an
      // artifact deleted and added again under the same key may have a new
      // one. A built-in picture keeps its own class name.
      added.Tag = record.Class_Name;
    }
    itemIndex_.emplace(std::string(key), static_cast<int>(s_.lstArtifactList.size()));
    s_.lstArtifactList.push_back(
        ArtifactItem{std::string(key), std::string(record.Show_Name), std::string(record.Class_Name), std::string(key)});
  }
  if (!s_.lstArtifactList.empty()) {
    ArtifactItemClick(0, game);
  } else {
    // An empty catalogue leaves the artifact panel blank.
    s_.SelectedArtifact = -1;
    s_.lblArtifactTitle.clear();
    s_.lblArtifactDescription.clear();
  }
  // The drop-down lists every record up to gLastRecord: the list's records
  // when those are all of them.
  comboEntries_ = s_.gLastRecord <= kMaxListedRecords ? ComboEntries(records)
                                                      : ComboEntries(catalogue_.TrimmedNames(s_.gLastRecord));
  ++s_.Rev.artifacts;
  ++s_.Rev.labels;
}

std::vector<std::string> Catalogue::ComboEntries(const std::vector<ArtifactCatalogue::Names>& records) {
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const ArtifactCatalogue::Names& record : records)
    if (!HoldsLineBreak(record)) names.emplace_back(record.Show_Name);
  return SortedForDisplay(std::move(names));
}

void Catalogue::ArtifactItemClick(int index, const GameFolder& game) {
  if (index < 0 || static_cast<std::size_t>(index) >= s_.lstArtifactList.size()) return;
  s_.SelectedArtifact = index;
  const ArtifactItem& item = s_.lstArtifactList[static_cast<std::size_t>(index)];
  s_.lblArtifactDescription.clear();
  s_.lblArtifactTitle = item.Text;
  ShowArtifactDescription(item, game);
  ++s_.Rev.artifacts;
  ++s_.Rev.labels;
}

void Catalogue::ShowArtifactDescription(const ArtifactItem& item, const GameFolder& game) {
  // The seal is described in the game's own localisation file.
  const bool seal = item.Tag == "Seal";
  const std::string file = game.SystemFile((seal ? "qen" : "velith") + game.LanguageExt);
  const std::string section = seal ? std::string("SealInventory") : item.Tag;
  std::string text = "None";
  if (!file.empty())
    text = qen::ReadProfileString(file, qen::Utf8ToCp1252Lossy(section), "Description", "None", kDescriptionBuffer);
  s_.lblArtifactDescription = qen::TrimBlanks(qen::Cp1252ToUtf8(text));
}

bool Catalogue::ArtifactDragStart() {
  if (s_.SelectedArtifact < 0 || static_cast<std::size_t>(s_.SelectedArtifact) >= s_.lstArtifactList.size()) {
    s_.DraggedArtifact.reset();
    return false;
  }
  s_.DraggedArtifact = s_.lstArtifactList[static_cast<std::size_t>(s_.SelectedArtifact)];
  return true;
}

}  // namespace vorna
