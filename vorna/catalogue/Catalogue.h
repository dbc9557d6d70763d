#pragma once
// The catalogue component: Artifact.dat with the add and delete rules, the
// artifact list lstArtifactList with its pictures imlArtifacts, the title and
// description of the selected artifact, the artifact being dragged, and the
// two catalogue dialogs. Only this class changes that state; the hands and the
// keys look artifacts up here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Prompter.h"
#include "catalogue/ArtifactCatalogue.h"
#include "catalogue/ArtifactViews.h"
#include "model/GameFolder.h"
#include "model/SlotButton.h"

namespace vorna {

struct CatalogueState {
  std::int32_t gLastRecord = 0;
  std::string gShow_Name, gClass_Name, gKey_Name;
  std::int32_t gDeletePos = 0;
  std::optional<ArtifactItem> DraggedArtifact;  // nullopt: nothing to place

  std::vector<ArtifactImage> imlArtifacts;
  std::vector<ArtifactItem> lstArtifactList;
  int SelectedArtifact = -1;  // 0-based item; -1: none
  std::string lblArtifactTitle;
  std::string lblArtifactDescription;
  AddArtifactDialogState AddArtifact;
  DeleteArtifactDialogState DeleteArtifact;

  // Raised whenever an area may have changed, so a view re-renders only
  // what is stale.
  struct Revisions {
    std::uint64_t artifacts = 0;  // imlArtifacts, lstArtifactList and its selection
    std::uint64_t labels = 0;     // lblArtifactTitle, lblArtifactDescription
    std::uint64_t dialogs = 0;    // frmAddArtifact, frmDeleteArtifact
  } Rev;
};

class Catalogue {
 public:
  // appFolder: the program's folder with its trailing separator (Artifact.dat
  // lives there).
  Catalogue(qen::Prompter& prompter, const std::string& appFolder);

  const CatalogueState& state() const { return s_; }
  const ArtifactCatalogue& File() const { return catalogue_; }

  // Artifact.dat found again in appFolder and its records counted.
  void Open(const std::string& appFolder);

  // ---- Look-ups in Artifact.dat (records 1 to gLastRecord) -----------------
  std::int32_t FindArtifact(const ArtifactQuery& query) const;
  ArtifactRecord GetArtifactData(std::int32_t n) const;
  std::string GetShowName(std::string_view className) const;
  std::string GetKeyName(std::string_view className) const;  // 30 characters
  // GetKeyName trimmed (see ArtifactCatalogue::TrimmedKeyName).
  std::string_view TrimmedKeyName(std::string_view className) const;

  // ---- Add and delete rules -------------------------------------------------
  bool PutArtifactData();     // from gClass_Name, gShow_Name, gKey_Name
  bool DeleteArtifactData();  // gDeletePos

  // ---- Artifact list -------------------------------------------------------------
  // Rebuilds the list from the catalogue and selects its first item (its
  // description comes from the game's files).
  void LoadArtifactList(const GameFolder& game);
  // The trimmed display names of the records the list may show, sorted for
  // a drop-down (the key panel's cboArtifactList), as the last
  // LoadArtifactList read them.
  const std::vector<std::string>& ArtifactComboEntries() const { return comboEntries_; }
  bool ImageKeyExists(std::string_view key) const;
  const ArtifactImage* FindImage(std::string_view key) const;
  const ArtifactItem* FindItem(std::string_view key) const;
  std::string ItemTextForKey(std::string_view key) const;
  std::string ImageTagForKey(std::string_view key) const;
  void ArtifactItemClick(int index, const GameFolder& game);  // 0-based item
  // Pointer moved over the list with exactly the left button held: sets
  // DraggedArtifact; true when a drag should begin (an item is selected).
  bool ArtifactDragStart();

  // A slot button shows the artifact of imageKey: its picture, class name
  // (fallbackClass when the picture is unknown) and display name.
  void SetSlotButton(SlotButton& button, std::string_view imageKey, std::string_view fallbackClass = {}) const;

  // ---- Catalogue dialogs ------------------------------------------------------------
  void OpenAddArtifact();                          // "&Add Artifact"
  bool SetAddArtifactName(std::string text);       // txtName; false when refused
  bool SetAddArtifactClassName(std::string text);  // txtClassName; false when refused
  // cmdAdd: the record is added and the list rebuilt; false when the boxes
  // were refused before anything was tried.
  bool AddArtifactAdd(const GameFolder& game);
  void AddArtifactDone();                          // cmdDone
  void OpenDeleteArtifact();                       // "&Delete Artifact"
  void LoadDeleteList();
  void SelectDeleteEntry(int index);               // -1: none
  // cmdDelete: false when the catalogue could not be changed (reported;
  // nothing else changes). Otherwise the list is rebuilt.
  bool DeleteArtifactDelete(const GameFolder& game);
  void DeleteArtifactDone();                       // cmdDone

 private:
  void ShowArtifactDescription(const ArtifactItem& item, const GameFolder& game);
  void Message(const std::string& text, const std::string& title = "VORNA",
               qen::MsgIcon icon = qen::MsgIcon::None);

  qen::Prompter& prompter_;
  CatalogueState s_;
  ArtifactCatalogue catalogue_;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using KeyIndex = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;
  KeyIndex imageIndex_;  // image key -> imlArtifacts index
  KeyIndex itemIndex_;   // item key -> lstArtifactList index
  std::vector<std::string> comboEntries_;
  static std::vector<std::string> ComboEntries(const std::vector<ArtifactCatalogue::Names>& records);
};

}  // namespace vorna
