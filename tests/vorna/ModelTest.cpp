/*
 * Checks the fixed tables and the pure functions built on them: key rows, bind types, hand slots,
 * padded fields, command lists, binding values, window layouts and help texts. The tests need no
 * files and share no state, so they can run in any order. Several walk a local array of cases and
 * print the failing input. Many expected numbers are positions in a table, so inserting or moving
 * an entry there means changing them here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "keys/BindingValue.h"
#include "form/HelpTexts.h"
#include "form/WindowLayout.h"
#include "keys/CommandTables.h"
#include "model/DisplayOrder.h"
#include "model/BindType.h"
#include "model/HandTable.h"
#include "model/KeyBinding.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

TEST(KeyTable, HoldsTheInputsInOrderWithRowKeysAndTexts) {
  const auto& table = KeyTable();
  // The size is asserted first because the fixed indexes below, up to 163, would otherwise read
  // past the end of a shorter table.
  ASSERT_EQ(table.size(), 164u);
  EXPECT_EQ(table[0].ConfigKey, "LeftMouse");
  EXPECT_EQ(table[0].DisplayText, "Left Mouse");
  EXPECT_EQ(table[163].ConfigKey, "JoyPovDown");
  EXPECT_EQ(table[20].ConfigKey, "0");
  EXPECT_EQ(table[81].ConfigKey, "None");
  EXPECT_EQ(table[86].ConfigKey, "Select");
  // The sets drop duplicates, so a size of 164 further down proves that no configuration key and
  // no row key occurs twice.
  std::set<std::string_view> keys, rowKeys;
  int renamed = 0;
  for (const auto& e : table) {
    keys.insert(e.ConfigKey);
    rowKeys.insert(e.RowKey);
    if (e.DisplayText != e.ConfigKey) ++renamed;
    // This key is the one exception to the "k_" rule: its row key is spelled "k_PringScrn", as the
    // next test expects.
    if (e.ConfigKey != "PrintScrn") {
      EXPECT_EQ(std::string(e.RowKey), "k_" + std::string(e.ConfigKey));
    }
  }
  EXPECT_EQ(keys.size(), 164u);
  EXPECT_EQ(rowKeys.size(), 164u);
  EXPECT_EQ(renamed, 7);
}

TEST(KeyTable, ListKeyForMatchesExactly) {
  struct Case {
    const char* name;
    const char* rowKey;
  } cases[] = {{"PrintScrn", "k_PringScrn"}, {"printscrn", ""}, {"LeftMouse", "k_LeftMouse"},
               {"JoyPovDown", "k_JoyPovDown"}, {"Nothing", ""}, {" LeftMouse", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ListKeyFor(c.name), c.rowKey) << c.name;
  // Rows count from 1, so row 90 is table index 89, and 0 means that no row has the key. The row
  // key must be given in its odd spelling; the regular one finds nothing.
  EXPECT_EQ(KeyRowOfRowKey("k_PringScrn"), 90);
  EXPECT_EQ(KeyRowOfRowKey("k_PrintScrn"), 0);
  EXPECT_EQ(KeyRowOfRowKey("k_LeftMouse"), 1);
  EXPECT_EQ(KeyRowOfRowKey("k_JoyPovDown"), 164);
  // Going straight from the configuration key to the row must agree with the detour over the row
  // key, for each entry.
  for (int row = 1; row <= kKeyCount; ++row) {
    const auto& e = KeyTable()[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(KeyRowOfConfigKey(e.ConfigKey), KeyRowOfRowKey(ListKeyFor(e.ConfigKey)));
  }
  EXPECT_EQ(KeyRowOfConfigKey("printscrn"), 0);
}

TEST(BindTypeWords, FollowTheDropDownOrder) {
  const auto& entries = BindTypeEntries();
  ASSERT_EQ(entries.size(), 6u);
  // The enum's numbers double as positions in the drop-down, 0 to 5. Reordering either one alone
  // breaks the casts here.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(BindTypeWord(static_cast<BindType>(i)), entries[static_cast<std::size_t>(i)]);
    EXPECT_EQ(BindTypeFromWord(entries[static_cast<std::size_t>(i)]), static_cast<BindType>(i));
  }
  EXPECT_FALSE(BindTypeFromNumber(6));
  EXPECT_FALSE(BindTypeFromNumber(-1));
  EXPECT_FALSE(BindTypeFromWord("none"));
}

TEST(HandSlot, NoneAndBlankAreEmpty) {
  HandSlot slot;
  EXPECT_TRUE(slot.IsEmpty());
  // Field pads the word to 30 characters, so IsEmpty has to recognise "None" followed by 26
  // blanks. Case counts: "none" is taken as a class name and fills the slot.
  slot.Class_Name = Field("None", 30);
  EXPECT_TRUE(slot.IsEmpty());
  slot.Class_Name = Field("none", 30);
  EXPECT_FALSE(slot.IsEmpty());
  EXPECT_EQ(HandOrderKey(0), "VelithHandOrder[0]");
  EXPECT_EQ(HandOrderKey(99), "VelithHandOrder[99]");
}

TEST(Fields, CutAndFillByCharacters) {
  EXPECT_EQ(Field("abc", 5), "abc  ");
  EXPECT_EQ(Field(std::string(129, 'x'), 128), std::string(128, 'x'));
  // Widths count characters, not bytes of UTF-8.
  EXPECT_EQ(Field("\xC3\xA9t\xC3\xA9", 4), "\xC3\xA9t\xC3\xA9 ");
}

TEST(CommandTables, SetsHoldTheirEntries) {
  EXPECT_EQ(OrdinaryActions().size(), 63u);
  EXPECT_EQ(AdvancedActions().size(), 86u);
  EXPECT_EQ(HandEntries().front(), "SelectHand 0");
  EXPECT_EQ(HandEntries().back(), "SelectHand 9");
  const auto ordinary = SortedForDisplay(OrdinaryActions());
  // The two texts differ only by the minus sign. A comparison that skipped it would give both the
  // same index.
  EXPECT_NE(FindComboIndex("PlayTaunt -1", ordinary), FindComboIndex("PlayTaunt 1", ordinary));
  EXPECT_GE(FindComboIndex("PlayTaunt -1", SortedForDisplay(AdvancedActions())), 0);
  // Sorted without regard to case: "FOV ..." sits between "FollowCam" and "FreeLook".
  const auto fov = std::find(ordinary.begin(), ordinary.end(), "FOV 10 | OnRelease FOV 90");
  // Stops the test before the iterator is used, since end() has no entry to read. In the order
  // without case the third letters decide between the first two neighbours, l before v; by plain
  // character codes the capital O would put "FOV" ahead of "FollowCam".
  ASSERT_NE(fov, ordinary.end());
  EXPECT_EQ(*(fov - 1), "FollowCam");
  EXPECT_EQ(*(fov + 1), "FreeLook");
  EXPECT_EQ(ordinary.front(), "AllAmmo");
  EXPECT_EQ(ordinary.back(), "Walk");
}

TEST(CommandTables, FindComboIndexTrimsBlanksAndCountsCase) {
  const auto ordinary = SortedForDisplay(OrdinaryActions());
  const auto advanced = SortedForDisplay(AdvancedActions());
  const int jump = FindComboIndex("Jump", ordinary);
  ASSERT_GE(jump, 0);
  struct Case {
    const char* text;
    const std::vector<std::string>* entries;
    bool found;
  } cases[] = {{" Jump ", &ordinary, true},   {"jump", &ordinary, false},  {"Stat fps", &ordinary, false},
               {"Stat fps", &advanced, true}, {"", &ordinary, false},      {"Jump", nullptr, false}};
  // Stands in for the null list in the last case, so a search in no entries must give a negative
  // index.
  const std::vector<std::string> empty;
  for (const auto& c : cases) {
    const int index = FindComboIndex(c.text, c.entries ? *c.entries : empty);
    EXPECT_EQ(index >= 0, c.found) << c.text;
  }
  EXPECT_EQ(FindComboIndex(" Jump ", ordinary), jump);
  // Blanks around the entries are trimmed as well as those around the text, so " x" at index 1
  // matches before "x" at index 2.
  EXPECT_EQ(FindComboIndex("x", std::vector<std::string>{"a", " x", "x"}), 1);  // first match wins
}

TEST(BindingValue, FollowsTheGrammar) {
  // Pads the texts to 128 and 30 characters, so the expected values also show that the padding
  // never reaches the written value. Slots without a pair keep their defaults.
  auto binding = [](BindType t, std::vector<std::pair<std::string, std::string>> slots) {
    KeyBinding b;
    b.BindType = t;
    for (std::size_t i = 0; i < slots.size(); ++i)
      b.Slots[i] = KeyCommand{Field(slots[i].first, 128), Field(slots[i].second, 30)};
    return b;
  };
  // The cases fix the less obvious rules. An action keeps its leading blanks, while a talk message
  // is trimmed on both sides. An empty message still leaves the blank after "Say". A sequence ends
  // at the first slot whose second text is blank: with A, B and C where B lacks it, only A is
  // written, and C is dropped although it is complete. The release command is written even when no
  // slot is filled.
  struct Case {
    KeyBinding b;
    const char* value;
  } cases[] = {
      {binding(BindType::None, {}), ""},
      {binding(BindType::Action, {{"Jump", ""}}), "Jump"},
      {binding(BindType::Action, {{"  Jump", ""}}), "  Jump"},
      {binding(BindType::SelectHand, {{"SelectHand 3", ""}}), "SelectHand 3"},
      {binding(BindType::UseSpecifiedVelith, {{"A", "k_A"}, {"B", "k_B"}}),
       "UseSpecifiedVelith A | UseSpecifiedVelith B | OnRelease CeaseUsingVelith"},
      {binding(BindType::UseSpecifiedVelith, {{"A", "k_A"}, {"B", ""}, {"C", "k_C"}}),
       "UseSpecifiedVelith A | OnRelease CeaseUsingVelith"},
      {binding(BindType::UseSpecifiedVelith, {}), "OnRelease CeaseUsingVelith"},
      {binding(BindType::UseSpecifiedVelith, {{"1", "k"}, {"2", "k"}, {"3", "k"}, {"4", "k"}, {"5", "k"}}),
       "UseSpecifiedVelith 1 | UseSpecifiedVelith 2 | UseSpecifiedVelith 3 | UseSpecifiedVelith 4 | "
       "UseSpecifiedVelith 5 | OnRelease CeaseUsingVelith"},
      {binding(BindType::Talk, {{"Say", ""}, {"", ""}}), "Say "},
      {binding(BindType::Talk, {{"TeamSay", ""}, {" Follow me ", ""}}), "TeamSay Follow me"},
      {binding(BindType::Select, {{"Select", ""}, {"VelithInvShield", "k_PersonalShield"}}), "Select VelithInvShield"},
  };
  for (const auto& c : cases) EXPECT_EQ(BindingValue(c.b), c.value);
}

// The first number depends on both mode and tab, the next two on the tab, the last two on the
// mode. Tabs 7 and -1 lie outside the table and get the layout of tab 0.
TEST(WindowLayout, FollowsTheLayoutTable) {
  struct Case {
    bool mini;
    int tab;
    WindowLayout expected;
  } cases[] = {{false, 0, {7635, 1900, 1917, 5250, 1680}}, {false, 1, {10635, 5100, 5107, 5250, 1680}},
               {true, 0, {6195, 1900, 1917, 3722, 240}},   {true, 1, {9200, 5100, 5107, 3722, 240}},
               {false, 7, {7635, 1900, 1917, 5250, 1680}}, {true, -1, {6195, 1900, 1917, 3722, 240}}};
  for (const auto& c : cases) EXPECT_EQ(LayoutFor(c.mini, c.tab), c.expected) << c.mini << " " << c.tab;
}

TEST(HelpTexts, NameTheControlsText) {
  EXPECT_EQ(HelpTextFor("cmdHand7"),
            "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.");
  EXPECT_EQ(HelpTextFor("cmdKeyBinding"),
            "Left click to delete this artifact from the key. Drag an artifact on to this button to place it in this slot.");
  EXPECT_EQ(HelpTextFor("txtTalkMessage"), "Enter your message here.");
  EXPECT_EQ(HelpTextFor("chkAdvanced"), "Check here if you want view the advanced action commands.");
  // These controls have a help text that is empty, which differs from having none: an optional
  // without a value would not equal the empty string. The controls in the next loop must return no
  // value at all.
  for (const char* blank : {"frmMain", "tabMain", "tabHands", "fraArtifactDisplay", "fraKeyBindings", "lblArtifactTitle",
                            "lblArtifactDescription", "lblKeyDesc", "lblBindDesc", "lblKeyToBind"})
    EXPECT_EQ(HelpTextFor(blank), std::string()) << blank;
  for (const char* keeps : {"cboBindType", "cboActionBind", "cboSelectHands", "cboArtifactList", "lblComboType"})
    EXPECT_FALSE(HelpTextFor(keeps).has_value()) << keeps;
}

}  // namespace
}  // namespace vorna
