#include <gtest/gtest.h>

#include "KeysFixture.h"
#include "keys/KeyViews.h"

namespace vorna {
namespace {

// Tab (record 3) as a sequence key, shown.
class KeySlots : public test::KeysTest {
 protected:
  void StartWith(const std::string& letters) {
    Start({{"Tab", test::SequenceValue(letters)}, {"Enter", "Jump"}});
    keys->ShowKeyBinding(4);
  }
  std::string Shown() const { return test::ShownKeySlots(ks(), 3); }
};

TEST_F(KeySlots, DropInsertsAppendsOrReplaces) {
  struct Case {
    std::string start;
    char drop;
    int button;
    std::string shown;
    int next;
  } cases[] = {
      {"", 'A', 1, "A_", 2},
      {"ABC", 'D', 2, "ADBC_", 5},
      {"ABC", 'D', 4, "ABCD_", 5},
      {"ABCD", 'E', 5, "ABCDE", 6},
      {"ABCDE", 'F', 3, "ABFDE", 6},
      {"ABC", 'A', 1, "AABC_", 5},  // the same artifact may fill several positions
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + c.drop);
    StartWith(c.start);
    keys->DropOnKeySlot(c.button, Item(std::string("k_Art") + c.drop));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(ks().NextKeySlot, c.next);
    EXPECT_EQ(edits, 1);  // the drop is reported as an edit
    EXPECT_TRUE(prompter.shown.empty());
  }
}

TEST_F(KeySlots, ClickRemovesAndClosesUp) {
  struct Case {
    std::string start;
    int button;
    std::string shown;
    int next;
  } cases[] = {
      {"ABC", 1, "BC_", 3},
      {"ABC", 2, "AC_", 3},
      {"ABCDE", 5, "ABCD_", 5},
      {"ABCDE", 1, "BCDE_", 5},
      {"A", 1, "_", 1},
      {"ABC", 4, "ABC_", 4},  // the empty target: nothing removed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + std::to_string(c.button));
    StartWith(c.start);
    keys->ClickKeySlot(c.button);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(ks().NextKeySlot, c.next);
    EXPECT_EQ(edits, 1);  // even a click on the empty target counts
  }
}

TEST_F(KeySlots, AppendFillsOnlyAShownSequenceKey) {
  StartWith("AB");
  keys->AppendKeySlot(Item("k_ArtC"));
  EXPECT_EQ(Shown(), "ABC_");
  for (char c : std::string("DE")) keys->AppendKeySlot(Item(std::string("k_Art") + c));
  EXPECT_EQ(Shown(), "ABCDE");
  EXPECT_EQ(ks().NextKeySlot, 6);
  keys->AppendKeySlot(Item("k_ArtF"));
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This row is already full, remove an artifact before trying to add with this operation."});
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(Shown(), "ABCDE");
  EXPECT_EQ(edits, 4);  // every append is reported, the refused one too

  // An Action key takes nothing, shows nothing, but counts as an edit.
  keys->ShowKeyBinding(5);
  prompter.shown.clear();
  edits = 0;
  const KeyBinding enter = ks().Keys[4];
  const KeyRow enterRow = ks().lstKeyBindings[4];
  keys->AppendKeySlot(Item("k_ArtF"));
  EXPECT_EQ(ks().Keys[4], enter);
  EXPECT_EQ(ks().lstKeyBindings[4], enterRow);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(edits, 1);
}

// A hidden panel (as Reset Keys leaves it, the row still selected) takes no
// artifact until the key is shown again; a key fills from its first free slot.
TEST_F(KeySlots, AppendToAHiddenPanelAddsNothingUntilTheKeyIsShown) {
  StartWith("AB");
  Reread({{"Tab", test::SequenceValue("D")}, {"Enter", test::SequenceValue("ABCE")}});
  keys->HidePanel();
  ASSERT_EQ(ks().NextKeySlot, 5);  // left by Enter's four artifacts
  const KeyBinding tab = ks().Keys[3];
  keys->AppendKeySlot(Item("k_ArtF"));
  EXPECT_EQ(ks().Keys[3], tab);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(ks().cmdKeyBinding[static_cast<std::size_t>(n)].Visible) << n;
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[5], "");

  keys->ShowKeyBinding(4);
  EXPECT_EQ(Shown(), "D_");
  keys->AppendKeySlot(Item("k_ArtF"));
  EXPECT_EQ(Shown(), "DF_");
  EXPECT_EQ(ks().NextKeySlot, 3);
}

TEST_F(KeySlots, UnknownArtifactsDropOutWhenShown) {
  StartWith("ABC");
  // B and C leave the catalogue behind the program's back.
  auto records = test::SmallCatalogue();
  records.erase(records.begin() + 1, records.begin() + 3);
  WriteCatalogue(records);
  keys->ShowKeyBinding(5);
  keys->ShowKeyBinding(4);
  const KeyBinding& b = ks().Keys[3];
  EXPECT_EQ(qen::TrimBlanks(b.Slots[0].Command), "ClassA");
  EXPECT_TRUE(qen::IsBlankField(b.Slots[1].Command));
  EXPECT_EQ(ks().NextKeySlot, 2);
  EXPECT_TRUE(ks().cmdKeyBinding[2].Visible);
  EXPECT_FALSE(ks().cmdKeyBinding[2].IsFilled());
  EXPECT_FALSE(ks().cmdKeyBinding[3].Visible);
  EXPECT_EQ(edits, 0);  // showing is no edit
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[2], "Art B");  // the row waits for the next re-read
}

TEST_F(KeySlots, AMiddleGapClosesWithoutHoles) {
  StartWith("ABCDE");
  auto records = test::SmallCatalogue();
  records.erase(records.begin() + 1, records.begin() + 3);  // B and C
  WriteCatalogue(records);
  keys->ShowKeyBinding(4);
  const KeyBinding& b = ks().Keys[3];
  EXPECT_EQ(qen::TrimBlanks(b.Slots[1].Command), "ClassD");
  EXPECT_EQ(qen::TrimBlanks(b.Slots[2].Command), "ClassE");
  EXPECT_TRUE(qen::IsBlankField(b.Slots[3].Param));
  EXPECT_EQ(ks().NextKeySlot, 4);
}

}  // namespace
}  // namespace vorna
