#pragma once
// State of the key list lstKeyBindings and of the binding editor panel.
#include <array>
#include <string>
#include <vector>

namespace vorna {

// Column numbers of a key list row's cells (Cells[0] is "Bind Type").
inline constexpr int kColBindType = 0;  // "Bind Type"; Bind n is Cells[n]

struct KeyRow {
  std::string RowKey;                 // e.g. "k_LeftMouse"
  std::string Text;                   // e.g. "Left Mouse"
  std::array<std::string, 6> Cells;   // "Bind Type", "Bind 1" .. "Bind 5"
  bool operator==(const KeyRow&) const = default;
};

// A drop-down: its entries in the order shown, the selected entry and the
// text shown (an editable drop-down may show a text that is no entry).
struct ComboState {
  std::vector<std::string> Entries;
  int ListIndex = -1;
  std::string Text;
  bool operator==(const ComboState&) const = default;
};

struct PanelVisibility {
  bool lblKeyDesc = false;
  bool lblKeyToBind = false;
  bool lblBindDesc = false;
  bool cboBindType = false;
  bool chkAdvanced = false;
  bool optTalkSay = false;
  bool optTalkTeamSay = false;
  bool lblComboType = false;
  bool cboActionBind = false;
  bool cboSelectHands = false;
  bool cboArtifactList = false;
  bool txtTalkMessage = false;
  bool operator==(const PanelVisibility&) const = default;
};

struct KeyPanelState {
  PanelVisibility Visible;          // the five slot buttons are in cmdKeyBinding
  std::string lblKeyToBind;         // caption: the selected key's display text
  std::string lblComboType;         // caption: the prompt
  ComboState cboBindType;           // the six bind type words
  ComboState cboActionBind;         // editable, sorted action set
  ComboState cboSelectHands;        // "SelectHand 0" .. "SelectHand 9"
  ComboState cboArtifactList;       // sorted catalogue display names
  bool chkAdvanced = false;
  bool optTalkSay = false;
  bool optTalkTeamSay = false;
  std::string txtTalkMessage;       // at most 128 characters
};

}  // namespace vorna
