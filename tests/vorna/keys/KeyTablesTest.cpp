/*
 * Checks the fixed word lists behind a key's binding and the text a binding is written out as. The
 * first three tests cover the lookups: bind type to drop-down word and back, then an action text
 * to its position in a list sorted for display. The last builds bindings slot by slot and compares
 * the resulting configuration value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "keys/BindingValue.h"
#include "keys/CommandTables.h"
#include "model/BindType.h"
#include "model/DisplayOrder.h"

namespace vorna {
namespace {

// The enum's number doubles as the drop-down index, so reordering one without the other breaks
// this round trip. Numbers just outside 0 to 5 and a word in the wrong case give no type.
TEST(BindTypeWords, FollowTheDropDownOrder) {
  const auto& entries = BindTypeEntries();
  ASSERT_EQ(entries.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(BindTypeWord(static_cast<BindType>(i)), entries[static_cast<std::size_t>(i)]);
    EXPECT_EQ(BindTypeFromWord(entries[static_cast<std::size_t>(i)]), static_cast<BindType>(i));
  }
  EXPECT_FALSE(BindTypeFromNumber(6));
  EXPECT_FALSE(BindTypeFromNumber(-1));
  EXPECT_FALSE(BindTypeFromWord("none"));
}

TEST(CommandTables, SetsHoldTheirEntries) {
  EXPECT_EQ(OrdinaryActions().size(), 63u);
  EXPECT_EQ(AdvancedActions().size(), 86u);
  EXPECT_EQ(HandEntries().front(), "SelectHand 0");
  EXPECT_EQ(HandEntries().back(), "SelectHand 9");
  const auto ordinary = SortedForDisplay(OrdinaryActions());
  // The sign has to survive the lookup: -1 and 1 are separate entries.
  EXPECT_NE(FindComboIndex("PlayTaunt -1", ordinary), FindComboIndex("PlayTaunt 1", ordinary));
  EXPECT_GE(FindComboIndex("PlayTaunt -1", SortedForDisplay(AdvancedActions())), 0);
  // Sorted without regard to case: "FOV ..." sits between "FollowCam" and "FreeLook".
  const auto fov = std::find(ordinary.begin(), ordinary.end(), "FOV 10 | OnRelease FOV 90");
  // Must stop the test here, since the neighbours are read through this iterator. A byte-wise sort
  // would put "FOV" before "FollowCam", because 'O' sorts below 'o'.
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
    // Null stands for an empty list, where even a valid action is not found.
    const std::vector<std::string>* entries;
    bool found;
  } cases[] = {{" Jump ", &ordinary, true},   {"jump", &ordinary, false},  {"Stat fps", &ordinary, false},
               {"Stat fps", &advanced, true}, {"", &ordinary, false},      {"Jump", nullptr, false}};
  const std::vector<std::string> empty;
  for (const auto& c : cases) {
    const int index = FindComboIndex(c.text, c.entries ? *c.entries : empty);
    EXPECT_EQ(index >= 0, c.found) << c.text;
  }
  EXPECT_EQ(FindComboIndex(" Jump ", ordinary), jump);
  // Entries are trimmed as well as the searched text, so " x" at index 1 wins over the exact "x"
  // at 2.
  EXPECT_EQ(FindComboIndex("x", std::vector<std::string>{"a", " x", "x"}), 1);  // first match wins
}

TEST(BindingValue, FollowsTheGrammar) {
  auto binding = [](BindType t, std::vector<std::pair<std::string, std::string>> slots) {
    KeyBinding b;
    b.BindType = t;
    // Fields are padded to their fixed widths, so the expected values also show that trailing
    // padding is dropped.
    for (std::size_t i = 0; i < slots.size(); ++i)
      b.Slots[i] = KeyCommand{Field(slots[i].first, 128), Field(slots[i].second, 30)};
    return b;
  };
  // An artifact list ends at the first slot whose second field is blank: with A, B (blank) and C,
  // only A is written and C is never reached. The release command follows even with no artifacts.
  // An action keeps its leading blanks, while a talk message is trimmed and joined by one space,
  // which stays when the message is empty.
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

}  // namespace
}  // namespace vorna
