#pragma once
// The keys as a test reads them: the panel's visible editors and a key's
// artifact positions.
#include <gtest/gtest.h>

#include <string>

#include "FixedText.h"
#include "keys/KeyEditor.h"

namespace vorna::test {

// Names of the visible value editors, in a fixed order.
inline std::string PanelEditors(const KeysState& s) {
  const PanelVisibility& v = s.Panel.Visible;
  std::string out;
  if (v.cboActionBind) out += "action ";
  if (v.chkAdvanced) out += "advanced ";
  if (v.cboSelectHands) out += "hands ";
  if (v.cboArtifactList) out += "artifacts ";
  if (v.optTalkSay && v.optTalkTeamSay && v.txtTalkMessage) out += "talk ";
  if (s.cmdKeyBinding[1].Visible) out += "slots ";
  if (v.lblComboType) out += "prompt";
  return out;
}

// The positions of the shown key (record `record`) as "ABC_": class letters,
// "_" for the visible empty target, hidden buttons left out; each checked
// against the binding and the row.
inline std::string ShownKeySlots(const KeysState& s, std::size_t record) {
  std::string out;
  const KeyBinding& b = s.Keys[record];
  const KeyRow& row = s.lstKeyBindings[record];
  for (int n = 1; n <= 5; ++n) {
    const SlotButton& button = s.cmdKeyBinding[static_cast<std::size_t>(n)];
    const std::string cls = qen::TrimBlanks(b.Slots[static_cast<std::size_t>(n - 1)].Command);
    if (button.IsFilled()) {
      EXPECT_EQ(button.Tag, cls) << n;
      EXPECT_EQ(row.Cells[static_cast<std::size_t>(n)], "Art " + cls.substr(5)) << n;
      EXPECT_EQ(qen::TrimBlanks(b.Slots[static_cast<std::size_t>(n - 1)].Param), "k_Art" + cls.substr(5)) << n;
      EXPECT_EQ(button.Picture, "k_Art" + cls.substr(5)) << n;
    } else {
      EXPECT_TRUE(qen::IsBlankField(b.Slots[static_cast<std::size_t>(n - 1)].Command)) << n;
      EXPECT_EQ(row.Cells[static_cast<std::size_t>(n)], "") << n;
    }
    if (!button.Visible) continue;
    out += button.IsFilled() ? cls.substr(5) : std::string("_");
  }
  return out;
}

}  // namespace vorna::test
