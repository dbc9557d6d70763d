#pragma once
// frmMain without its widgets: the model, the window-level state and flags,
// and the state of every control whose behaviour matters. The Qt window
// renders MainFormState and forwards each user event to one operation here.
// Everything that asks the user goes through the Prompter.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Prompter.h"
#include "ProfileFile.h"
#include "artifacts/ArtifactCatalogue.h"
#include "artifacts/ArtifactViews.h"
#include "artifacts/SlotButton.h"
#include "config/UserIniBackup.h"
#include "config/WindowLayout.h"
#include "keys/KeyPanelState.h"
#include "model/BindType.h"
#include "model/FileStamp.h"
#include "model/HandTable.h"
#include "model/KeyBinding.h"
#include "model/KeyTable.h"

namespace vorna {

// Counters raised whenever an area of the window may have changed, so the
// view re-renders only what is stale.
struct Revisions {
  std::uint64_t hands = 0;      // cmdHand buttons, NextFreeSlot
  std::uint64_t keyRows = 0;    // lstKeyBindings rows and selection
  std::uint64_t panel = 0;      // key panel controls and cmdKeyBinding buttons
  std::uint64_t artifacts = 0;  // imlArtifacts, lstArtifactList, its selection, cboArtifactList entries
  std::uint64_t labels = 0;     // lblArtifactTitle, lblArtifactDescription
  std::uint64_t layout = 0;     // tabMain, tabHands, mnuMiniInterface, Layout
  std::uint64_t helpBar = 0;    // barHelpBar
  std::uint64_t flags = 0;      // ConfigSaved, ConfigExported, paths, counters
  std::uint64_t dialogs = 0;    // frmAddArtifact, frmDeleteArtifact
};

enum class MouseButton { Left, Right, Middle, Other };

struct MainFormState {
  // Folders and files.
  std::string gAppPath;        // program folder, trailing separator
  std::string gQenPath;        // GameFolder, trailing separator (empty: none chosen)
  std::string gCurrentINI;     // file name in the game's System folder
  std::string LanguageExt;     // ".int", ".est", ".det", ".itt" or empty
  std::string CurrentCfgFile;  // ConfigFile last saved or opened

  // Flags and counters.
  bool StartingUp = false;
  bool IgnoreEdits = false;
  bool ConfigSaved = false;
  bool ConfigExported = false;
  bool Exporting = false;
  std::int16_t NextKeySlot = 1;                // 1..6
  std::array<std::int16_t, 11> NextFreeSlot{};  // [hand 1..10], 1..11; [0] unused
  std::string PendingCommands;

  // The model.
  HandTable Hands;          // [hand 0..9][slot 0..9]
  KeyBindingTable Keys;     // record r = key list row r + 1

  // Catalogue.
  std::int32_t gLastRecord = 0;
  std::string gShow_Name, gClass_Name, gKey_Name;
  std::int32_t gDeletePos = 0;
  std::optional<ArtifactItem> DraggedArtifact;  // nullopt: nothing to place

  // Controls.
  std::array<std::array<SlotButton, 11>, 11> cmdHand;  // [hand 1..10][index 1..10]
  std::array<SlotButton, 6> cmdKeyBinding;             // [index 1..5]
  std::vector<KeyRow> lstKeyBindings;                  // 164 rows in KeyTable order
  int SelectedKeyRow = 0;                              // 1-based; 0: none
  KeyPanelState Panel;
  std::vector<ArtifactImage> imlArtifacts;
  std::vector<ArtifactItem> lstArtifactList;
  int SelectedArtifact = -1;                           // 0-based item; -1: none
  std::string lblArtifactTitle;
  std::string lblArtifactDescription;
  int tabMain = 0;   // 0 "Hands", 1 "Keys"
  int tabHands = 0;  // 0..9 = "Hand 1".."Hand 10"
  bool mnuMiniInterface = false;
  std::string barHelpBar;
  WindowLayout Layout;
  AddArtifactDialogState AddArtifact;
  DeleteArtifactDialogState DeleteArtifact;

  Revisions Rev;
};

class MainForm {
 public:
  // appFolder: the program's folder (VORNA.ini, Artifact.dat, Images/ live
  // there); a trailing separator is added when missing. Nothing is read
  // until StartUp().
  MainForm(qen::Prompter& prompter, std::string appFolder);

  const MainFormState& state() const { return s_; }
  qen::Prompter& prompter() { return prompter_; }

  // ---- Start-up and game folder ------------------------------------------
  void StartUp();            // the main window's load, once
  void SelectGameFolder();   // "Set Qen &Path"
  void SaveSettings();       // VORNA.ini from gQenPath and the mini interface
  // Full path of a file in the game's System folder (names matched without
  // regard to case; a missing file keeps the given name).
  std::string SystemFile(std::string_view name) const;
  // Name of user.ini as stored in the game's System folder, or empty.
  std::string FindUserIni() const;
  // Full path of Images/Other.bmp next to the program (it may be missing).
  std::string OtherImagePath() const;

  // ---- Model --------------------------------------------------------------
  void ClearHandTable();
  void ClearKeyTable();
  void ResetKeyListTypes();

  // ---- Readers (never write a file) ---------------------------------------
  void LoadKeys(std::string_view fileName);   // relative to the System folder
  void LoadHands(std::string_view fileName);
  void LoadKeysFrom(const qen::ProfileDocument& doc);
  void LoadHandsFrom(const qen::ProfileDocument& doc);
  void ParseBinding(std::string_view value, std::string_view configKey);
  std::string NextCommandArg();
  // The hand reader's close-up of entries: entry and HandSlot (hand 0..9,
  // slot c) move to slot c - 1. Works on the entries read into memory.
  void ShiftHandEntry(std::array<std::string, kHandSlots>& entries, int hand, int c);

  // ---- Writer --------------------------------------------------------------
  // One atomic save of all values; false (after one message) on failure.
  bool WriteToIni(std::string_view fileName);
  void WriteModelTo(qen::ProfileDocument& doc) const;  // the 264 writes
  void Export();  // "&Use these settings"
  // Before a write into the game's configuration file at path: keeps a copy
  // of it first (UserIniBackup); false after a message when it cannot.
  UserIniBackup::Pending KeepBackupOf(const std::string& path);
  UserIniBackup& Backups() { return backups_; }

  // ---- Defaults -------------------------------------------------------------
  void ResetHands();
  void ResetKeys();

  // ---- ConfigFile and exit ---------------------------------------------------
  void Save();                           // "&Save"
  void SaveAs();                         // "Save &As"
  bool SaveCfgFile(const std::string& path);
  void Open();                           // "&Open"
  bool OpenCfgFile(const std::string& path);
  void Exit();                           // "E&xit" and closing; the program may end afterwards

  // ---- Catalogue --------------------------------------------------------------
  std::int32_t FindArtifact(const ArtifactQuery& query) const;
  ArtifactRecord GetArtifactData(std::int32_t n) const;
  std::string GetShowName(std::string_view className) const;
  std::string GetKeyName(std::string_view className) const;  // 30 characters
  bool PutArtifactData();     // from gClass_Name, gShow_Name, gKey_Name
  bool DeleteArtifactData();  // gDeletePos
  const ArtifactCatalogue& Catalogue() const { return catalogue_; }

  // ---- Artifact list -----------------------------------------------------------
  void LoadArtifactList();
  void LoadArtifactCombo(const std::vector<ArtifactRecord>& records);  // records 1 to gLastRecord
  bool ImageKeyExists(std::string_view key) const;
  const ArtifactImage* FindImage(std::string_view key) const;
  const ArtifactItem* FindItem(std::string_view key) const;
  void ArtifactItemClick(int index);       // 0-based item
  // Pointer moved over the list with exactly the left button held: sets
  // DraggedArtifact; true when a drag should begin (an item is selected).
  bool ArtifactDragStart();
  void ArtifactMouseUp(MouseButton button);  // any button released over the list

  // ---- Hand editor (hand 1..10, index 1..10) ------------------------------------
  void SetSlotButton(SlotButton& button, std::string_view imageKey, std::string_view fallbackClass = {});
  static void CopySlotButton(const SlotButton& from, SlotButton& to);
  static void ClearSlotButton(SlotButton& button);
  bool HandHasArtifact(int hand, std::string_view className) const;
  void DropOnHandSlot(int hand, int index);
  void ClickHandSlot(int hand, int index);
  void AppendToCurrentHand();

  // ---- Key list and panel --------------------------------------------------------
  void ShowKeyBinding(int row);               // item click on lstKeyBindings (1-based row)
  void ChooseBindType(int index);             // cboBindType
  void ChooseAction(int index);               // an entry picked in cboActionBind
  bool ActionTextChanged(std::string text);   // typed text; false when refused
  void ChooseHand(int index);                 // cboSelectHands
  void ChooseSelectArtifact(int index);       // cboArtifactList
  void TalkSay();                             // optTalkSay selected
  void TalkTeamSay();                         // optTalkTeamSay selected
  bool TalkMessageChanged(std::string text);  // txtTalkMessage; false when refused or cut
  void SetAdvanced(bool ticked);              // chkAdvanced
  void ComboTypeClick();                      // lblComboType clicked
  void LoadActionList();
  int FindComboIndex(std::string_view search, const ComboState& combo) const;

  // ---- Artifact slots of a key (index 1..5) ---------------------------------------
  void ShowKeySlots();
  void DropOnKeySlot(int index);
  void ClickKeySlot(int index);
  void AppendKeySlot();

  // ---- Window ------------------------------------------------------------------------
  void ArrangeWindow();
  void ToggleMiniInterface();   // "&Mini Interface"
  void SelectMainTab(int index);
  void SelectHandTab(int index);
  void PointerOver(std::string_view controlName);  // help bar text for that control
  void SetHelpText(std::string text);

  // ---- Catalogue dialogs -----------------------------------------------------------------
  void OpenAddArtifact();                       // "&Add Artifact"
  bool SetAddArtifactName(std::string text);       // txtName; false when refused
  bool SetAddArtifactClassName(std::string text);  // txtClassName; false when refused
  void AddArtifactAdd();                        // cmdAdd
  void AddArtifactDone();                       // cmdDone
  void OpenDeleteArtifact();                    // "&Delete Artifact"
  void LoadDeleteList();
  void SelectDeleteEntry(int index);            // -1: none
  void DeleteArtifactDelete();                  // cmdDelete
  void DeleteArtifactDone();                    // cmdDone

 private:
  enum Area : unsigned {
    kHands = 1, kKeyRows = 2, kPanel = 4, kArtifacts = 8, kLabels = 16,
    kLayout = 32, kHelpBar = 64, kFlags = 128, kDialogs = 256, kAll = 511
  };
  void Touch(unsigned areas);
  void MarkChanged();  // clears ConfigSaved and ConfigExported
  void ChooseTalkWord(bool say);  // the Say / TeamSay option buttons
  void Message(const std::string& text, const std::string& title = "VORNA",
               qen::MsgIcon icon = qen::MsgIcon::None);
  bool AskYesNo(const std::string& text, const std::string& title);
  void RereadThroughMemory(bool keysFirst);  // the round trip of Open and Delete Artifact
  void ReshowSelectedKey();                  // a re-read shows the selected key again
  KeyBinding* SelectedBinding();
  KeyRow* SelectedRow();
  void FillKeyPosition(int n, const ArtifactItem& artifact);
  void MoveKeyPosition(int from, int to);
  void HidePanel();
  void SetActionComboText(const std::string& text);
  std::string ItemTextForKey(std::string_view key) const;
  std::string ImageTagForKey(std::string_view key) const;
  void ReadSettingsFile(bool* miniInterface);
  // The parsed game configuration file, read again only when the file
  // changed (checked before every use); a missing or unreadable file reads
  // as an empty profile.
  const qen::ProfileDocument& GameProfile(std::string_view fileName);
  void ShowArtifactDescription(const ArtifactItem& item);

  qen::Prompter& prompter_;
  MainFormState s_;
  ArtifactCatalogue catalogue_;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using KeyIndex = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;
  KeyIndex imageIndex_;  // image key -> imlArtifacts index
  KeyIndex itemIndex_;   // item key -> lstArtifactList index
  struct CachedProfile {
    std::string path;
    FileStamp stamp;
    qen::ProfileDocument doc;
  } profile_;
  UserIniBackup backups_;
};

}  // namespace vorna
