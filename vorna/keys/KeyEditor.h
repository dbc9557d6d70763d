#pragma once
// The keys component: the key bindings of the model, the key list
// lstKeyBindings and its selected row, the binding editor panel, the
// selected key's artifact slots cmdKeyBinding with NextKeySlot, and the
// binding grammar read from the game's configuration (its writing side is in
// BindingValue.h). Only this class changes that state; artifacts come from
// the catalogue below it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Prompter.h"
#include "catalogue/Catalogue.h"
#include "keys/KeyPanelState.h"
#include "model/EditNote.h"
#include "model/KeyBinding.h"
#include "model/SlotButton.h"

namespace vorna {

struct KeysState {
  KeyBindingTable Keys;                  // record r = key list row r + 1
  std::vector<KeyRow> lstKeyBindings;    // 164 rows in KeyTable order
  int SelectedKeyRow = 0;                // 1-based; 0: none
  KeyPanelState Panel;
  std::array<SlotButton, 6> cmdKeyBinding;  // [index 1..5]
  std::int16_t NextKeySlot = 1;             // 1..6
  std::string PendingCommands;
  bool IgnoreEdits = false;  // values set from code, not edits of the user

  // Raised whenever an area may have changed, so a view re-renders only
  // what is stale.
  struct Revisions {
    std::uint64_t keyRows = 0;  // lstKeyBindings rows and selection
    std::uint64_t panel = 0;    // key panel controls and cmdKeyBinding buttons
  } Rev;
};

// One key as an undo step keeps it: its binding and its key list row.
struct KeyLine {
  KeyBinding Binding;
  KeyRow Row;
  bool operator==(const KeyLine&) const = default;
};

// The values read for each KeyTable entry, in its order.
using KeyValues = std::array<std::string, kKeyCount>;

class KeyEditor {
 public:
  // edited: called whenever the user changed a binding (the configuration is
  // then neither saved nor exported).
  KeyEditor(qen::Prompter& prompter, const Catalogue& catalogue, std::function<void(const EditNote&)> edited);

  const KeysState& state() const { return s_; }

  // ---- The list and the model ---------------------------------------------
  // The 164 rows of the key list and the panel's fixed drop-downs.
  void BuildKeyList();
  void ClearKeyTable();
  void ResetKeyListTypes();
  // The whole table, as a ConfigFile gives it (rows follow on the next read).
  void ReplaceTable(const KeyBindingTable& keys);
  // Row 1..164 as it stands, and rows put back as they stood (undo and
  // redo); the panel then shows the selected key again when it is shown.
  KeyLine Line(int row) const;
  void RestoreLines(const std::vector<std::pair<int, KeyLine>>& lines);
  // The reader on one key (row 1..164) with the value a file holds for it;
  // the rest of the key state is left as it was, and the panel shows the key
  // again when it is the one shown. Not an edit of its own: the caller
  // reports it.
  void ReadOneKey(int row, std::string_view value);
  // The artifact drop-down's entries (the catalogue's display names).
  void SetArtifactCombo(std::vector<std::string> entries);
  // Values set from now on are not edits, until a key is shown.
  void IgnoreEditsUntilKeyShown();
  void HidePanel();
  // A re-read shows the selected key again (when its panel is shown).
  void ReshowSelectedKey();

  // ---- The key reader ---------------------------------------------------------
  void ReadKeys(const KeyValues& values);
  void ParseBinding(std::string_view value, std::string_view configKey);
  std::string NextCommandArg();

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
  void LoadActionList();
  int FindComboIndex(std::string_view search, const ComboState& combo) const;

  // ---- Artifact slots of a key (index 1..5; artifact: the one dragged) ------------
  void ShowKeySlots();
  void DropOnKeySlot(int index, const std::optional<ArtifactItem>& artifact);
  void ClickKeySlot(int index);
  void AppendKeySlot(const std::optional<ArtifactItem>& artifact);

 private:
  enum Area : unsigned { kKeyRows = 1, kPanel = 2 };
  // Typing joins one step per key and box.
  static constexpr int kJoinAction = 1000, kJoinMessage = 2000;
  int SelectedKeyRowTag() const { return s_.SelectedKeyRow; }
  void Touch(unsigned areas);
  void ChooseTalkWord(bool say);  // the Say / TeamSay option buttons
  KeyBinding* SelectedBinding();
  KeyRow* SelectedRow();
  void FillKeyPosition(int n, const ArtifactItem& artifact);
  void MoveKeyPosition(int from, int to);
  void SetActionComboText(const std::string& text);

  qen::Prompter& prompter_;
  const Catalogue& catalogue_;
  std::function<void(const EditNote&)> edited_;
  KeysState s_;
};

}  // namespace vorna
