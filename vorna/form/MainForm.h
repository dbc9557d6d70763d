#pragma once
// The form: frmMain without its widgets. It owns the components (the
// catalogue, the hands, the keys, the configuration files), keeps the
// window-level state (the folders, ConfigSaved and ConfigExported, the tabs,
// the layout and the help bar) and runs the flows that span components:
// start-up, the game folder, export, ConfigFile save and open, exit, the
// catalogue dialogs' changes, and the re-read after them. Every question to
// the user goes through the Prompter here; a component only reports through
// it what it refused or could not do.
//
// A view renders each component's state and forwards an event to the
// component that owns it (a key panel edit to keys(), a catalogue dialog's
// text to catalogue() ...), or to the form when it spans components.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ProfileFile.h"
#include "Prompter.h"
#include "catalogue/Catalogue.h"
#include "config/GameConfig.h"
#include "form/EditHistory.h"
#include "form/WindowLayout.h"
#include "hands/HandEditor.h"
#include "keys/KeyEditor.h"
#include "model/GameFolder.h"

namespace vorna {

// Counters raised whenever an area of the window may have changed, so the
// view re-renders only what is stale (each from the component that owns it).
struct Revisions {
  std::uint64_t hands = 0;      // cmdHand buttons, NextFreeSlot
  std::uint64_t keyRows = 0;    // lstKeyBindings rows and selection
  std::uint64_t panel = 0;      // key panel controls and cmdKeyBinding buttons
  std::uint64_t artifacts = 0;  // imlArtifacts, lstArtifactList, its selection, cboArtifactList entries
  std::uint64_t labels = 0;     // lblArtifactTitle, lblArtifactDescription
  std::uint64_t layout = 0;     // tabMain, tabHands, mnuMiniInterface, Layout
  std::uint64_t helpBar = 0;    // barHelpBar
  std::uint64_t flags = 0;      // ConfigSaved, ConfigExported, paths
  std::uint64_t dialogs = 0;    // frmAddArtifact, frmDeleteArtifact
};

enum class MouseButton { Left, Right, Middle, Other };

struct FormState {
  GameFolder Game;             // the program's and the game's folders
  std::string gCurrentINI;     // file name in the game's System folder
  std::string CurrentCfgFile;  // ConfigFile last saved or opened

  bool StartingUp = false;
  bool ConfigSaved = false;
  bool ConfigExported = false;
  bool Exporting = false;

  int tabMain = 0;   // 0 "Hands", 1 "Keys"
  int tabHands = 0;  // 0..9 = "Hand 1".."Hand 10"
  bool mnuMiniInterface = false;
  std::string barHelpBar;
  WindowLayout Layout;

  // Counters of the form's own areas; everything counts every area.
  struct Counters {
    std::uint64_t layout = 0, helpBar = 0, flags = 0, everything = 0;
  } Rev;
};

class MainForm {
 public:
  // folders: where VORNA.ini, Artifact.dat, Images/ and backups/ live (the
  // program's folder for all, or an install's per-user folders); a trailing
  // separator is added when missing. Nothing is read until StartUp().
  MainForm(qen::Prompter& prompter, const OwnFolders& folders);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  const FormState& state() const { return s_; }
  qen::Prompter& prompter() { return prompter_; }
  // The components, lowest first.
  const Catalogue& catalogue() const { return catalogue_; }
  Catalogue& catalogue() { return catalogue_; }
  const HandEditor& hands() const { return hands_; }
  HandEditor& hands() { return hands_; }
  const KeyEditor& keys() const { return keys_; }
  KeyEditor& keys() { return keys_; }
  GameConfig& config() { return config_; }
  // Every area's counter, from its owner.
  Revisions Rev() const;

  // ---- Start-up and game folder ------------------------------------------
  void StartUp();            // the main window's load, once
  void SelectGameFolder();   // "Set Qen &Path"
  void SaveSettings();       // VORNA.ini from gQenPath and the mini interface

  // ---- Readers (never write a file) ---------------------------------------
  void LoadKeys(std::string_view fileName);   // relative to the System folder
  void LoadHands(std::string_view fileName);
  void LoadKeysFrom(const qen::ProfileDocument& doc);
  void LoadHandsFrom(const qen::ProfileDocument& doc);
  // Hands and keys from one reading of the file: one version of it. False
  // (after a message) when the file was caught in another program's write:
  // hands and keys stay as they were.
  bool LoadGameConfiguration(std::string_view fileName);

  // ---- Writer --------------------------------------------------------------
  // One atomic save of all values; false (after one message) on failure.
  bool WriteToIni(std::string_view fileName);
  void WriteModelTo(qen::ProfileDocument& doc) const;  // the 264 writes
  void Export();  // "&Use these settings"
  // "Open &Backups Folder": the folder where the copies of the current game's
  // User.ini are kept, when there is one to show; empty after a message that
  // says why not (no game folder, no copy kept yet: nothing is made for it).
  std::string BackupsFolderToOpen();

  // ---- Defaults -------------------------------------------------------------
  void ResetHands();
  void ResetKeys();
  // The key list's context menu on row 1..164: the binding the game's
  // DefUser.ini holds for that key (read as Reset Keys reads it), or none.
  void ResetKeyToDefault(int row);
  void ClearBinding(int row);
  // For each row (index row - 1): its binding writes another line than the
  // one DefUser.ini's binding would. All false without a DefUser.ini.
  std::vector<bool> KeysDifferingFromDefaults();

  // ---- Undo and redo ------------------------------------------------------------
  // After each action of the user: a change of the model becomes a step.
  EditHistory::Recorded Settle();
  const EditHistory& history() const { return history_; }
  // Take back or again the last step; the flags follow the step reached.
  // False when there was none.
  bool Undo();
  bool Redo();

  // ---- ConfigFile and exit ---------------------------------------------------
  void Save();                           // "&Save"
  void SaveAs();                         // "Save &As"
  bool SaveCfgFile(const std::string& path);
  void Open();                           // "&Open"
  bool OpenCfgFile(const std::string& path);
  void Exit();                           // "E&xit" and closing; the program may end afterwards

  // ---- The artifact list and the dragged artifact ---------------------------------
  void ArtifactItemClick(int index);         // 0-based item; its description from the game
  void ArtifactMouseUp(MouseButton button);  // any button released over the list
  void DropOnHandSlot(int hand, int index);  // hand 1..10, index 1..10
  void AppendToCurrentHand();                // the hand whose tab shows
  void DropOnKeySlot(int index);             // index 1..5 of the selected key
  void AppendKeySlot();
  void ComboTypeClick();                     // lblComboType clicked

  // ---- Window ------------------------------------------------------------------------
  void ArrangeWindow();
  void ToggleMiniInterface();   // "&Mini Interface"
  void SelectMainTab(int index);
  void SelectHandTab(int index);
  void PointerOver(std::string_view controlName);  // help bar text for that control
  void SetHelpText(std::string text);

  // ---- Catalogue changes ------------------------------------------------------------------
  void AddArtifactAdd();        // frmAddArtifact's cmdAdd
  void DeleteArtifactDelete();  // frmDeleteArtifact's cmdDelete

 private:
  enum Area : unsigned { kLayout = 1, kHelpBar = 2, kFlags = 4, kAll = 8 };
  void Touch(unsigned areas);
  void MarkChanged();  // clears ConfigSaved and ConfigExported
  void Message(const std::string& text, const std::string& title = "VORNA",
               qen::MsgIcon icon = qen::MsgIcon::None);
  bool AskYesNo(const std::string& text, const std::string& title);
  // The artifact list rebuilt, and the key panel's artifact drop-down with it.
  void LoadArtifactList();
  // Hands and keys read again from a game file, as after a folder change;
  // false when the file could not be read whole (LoadGameConfiguration).
  bool RereadGameConfiguration(std::string_view fileName);
  void RereadThroughMemory(bool keysFirst);  // the round trip of Open and Delete Artifact
  ModelPicture Picture() const;
  // The model changed by no action of the user that can be taken back:
  // the steps so far are forgotten.
  void ForgetSteps();
  void Noted(const EditNote& note);
  // The help bar counts the keys that differ from the defaults while the
  // Keys tab shows (and says nothing of it without a DefUser.ini).
  void ShowDifferingCount();
  // The configuration was saved or exported just now: a change before it is
  // a step of its own, and the step reached is the one the file holds.
  void Reached(bool saved, bool exported);
  // DefUser.ini's values, read again only when the file changed; nullptr
  // without the file.
  const KeyValues* DefaultKeyValues();

  qen::Prompter& prompter_;
  FormState s_;
  // Lowest first: each is built with what it needs from those before it.
  Catalogue catalogue_;
  HandEditor hands_;
  KeyEditor keys_;
  GameConfig config_;

  EditHistory history_;
  EditNote pending_;  // the name of the change since the last step
  struct Defaults {
    std::string path;
    FileStamp stamp;
    bool present = false;
    KeyValues values;
  } defaults_;
};

}  // namespace vorna
