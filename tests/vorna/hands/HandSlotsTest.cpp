/*
 * Drives the hand editor's drop, append and click operations and checks the result in three places
 * that must agree: the buttons, the slot table and NextFreeSlot. Hands are filled through the
 * fixture's Read or ReadHand1, which build a new editor and set edits back to zero, so the cases
 * of a loop don't depend on each other. Within the other tests the calls build on one another and
 * their order matters. A refused operation is recognised by its prompt, by an unchanged hand and,
 * for duplicates, by edits staying at zero.
 */
#include <gtest/gtest.h>

#include "HandsFixture.h"
#include "hands/HandViews.h"

namespace vorna {
namespace {

// Hand contents as the buttons show them: class names, "_" for the visible
// empty button; hidden buttons are left out.
class HandSlots : public test::HandsTest {
 protected:
  std::string Shown(int hand) const { return test::ShownHand(hs(), hand); }
  // Gives one mark for each slot of the table: "." for a blank class name, "n" for the text None,
  // otherwise what follows the first five characters, so ClassA gives "A". Names must have at
  // least five characters, because substr throws on a shorter one such as Seal. Hands counts from
  // 0 while cmdHand and NextFreeSlot count from 1, hence hand - 1.
  std::string Model(int hand) const {
    std::string out;
    for (const auto& slot : hs().Hands[static_cast<std::size_t>(hand - 1)]) {
      const std::string c = qen::TrimBlanks(slot.Class_Name);
      out += c.empty() ? "." : c == "None" ? "n" : c.substr(5);
    }
    return out;
  }
};

TEST_F(HandSlots, DropInsertsAppendsOrReplaces) {
  struct Case {
    std::string start;
    char drop;
    int button;
    std::string shown;
    std::string model;
    // The number of the first empty button, counted from 1: "ABC" starts at 4 and a drop makes it
    // 5.
    int nextFree;
  } cases[] = {
      {"", 'A', 1, "A_", "A.........", 2},
      {"ABC", 'D', 2, "ADBC_", "ADBC......", 5},
      {"ABC", 'D', 4, "ABCD_", "ABCD......", 5},
      {"ABC", 'D', 9, "ABCD_", "ABCD......", 5},  // a hidden button takes the drop as the empty one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + c.drop);
    ReadHand1(c.start);
    // On a hand with room the drop inserts: D on button 2 of "ABC" moves B and C up by one and
    // gives "ADBC".
    hands->DropOnHandSlot(1, c.button, Item(std::string("k_Art") + c.drop));
    EXPECT_EQ(Shown(1), c.shown);
    EXPECT_EQ(Model(1), c.model);
    EXPECT_EQ(hs().NextFreeSlot[1], c.nextFree);
    EXPECT_EQ(edits, 1);  // the drop is reported as an edit
    EXPECT_TRUE(prompter.shown.empty());
  }
  // Looks at the last case, where the drop on button 9 landed on button 4, which is slot 3 of the
  // table.
  const SlotButton& d = hs().cmdHand[1][4];
  EXPECT_EQ(d.Picture, "k_ArtD");
  EXPECT_EQ(d.ToolTip, "Art D");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][3].Key_Name), "k_ArtD");
}

TEST_F(HandSlots, FullHandReplacesOnDropAndRefusesAppend) {
  // Entries 0 to 9 fill all ten slots, so NextFreeSlot is 11, one past the last button.
  Read({{0, "ClassA"}, {1, "ClassB"}, {2, "ClassC"}, {3, "ClassD"}, {4, "ClassE"}, {5, "VelithInvFireball"},
        {6, "VelithInvHeal"}, {7, "Seal"}, {8, "ClassA"}, {9, "ClassB"}});
  ASSERT_EQ(hs().NextFreeSlot[1], 11);
  hands->DropOnHandSlot(1, 3, Item("k_ArtF"));
  EXPECT_EQ(hs().cmdHand[1][3].Tag, "ClassF");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][2].Class_Name), "ClassF");
  // Button 4 still holds ClassD, so the drop replaced ClassC and shifted nothing.
  EXPECT_EQ(hs().cmdHand[1][4].Tag, "ClassD");
  EXPECT_EQ(hs().NextFreeSlot[1], 11);

  prompter.shown.clear();
  // A copy, so that the comparison after the refused append covers every slot of every hand.
  const HandTable before = hs().Hands;
  hands->AppendToCurrentHand(1, Item("k_ArtC"));
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This hand is already full, remove an artifact before trying to add with this operation."});
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(hs().NextFreeSlot[1], 11);
  EXPECT_EQ(hs().Hands, before);

  // A click on button 10 of a full hand: nine left, button 10 the empty one.
  hands->ClickHandSlot(1, 10);
  EXPECT_EQ(hs().NextFreeSlot[1], 10);
  EXPECT_TRUE(hs().cmdHand[1][10].Visible);
  EXPECT_FALSE(hs().cmdHand[1][10].IsFilled());
  // The freed last slot holds the text None here, whereas removing from a shorter hand leaves a
  // blank slot at its end.
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][9].Class_Name), "None");
}

TEST_F(HandSlots, AppendFillsTheEmptyButtonOfTheGivenHand) {
  ReadHand1("AB");
  // Hand 3 is empty while hand 1 holds two artifacts, so an append that ignored its hand argument
  // would show.
  hands->AppendToCurrentHand(3, Item("k_ArtC"));
  EXPECT_EQ(Shown(3), "C_");
  EXPECT_EQ(Model(3), "C.........");
  EXPECT_EQ(hs().NextFreeSlot[3], 2);
  hands->AppendToCurrentHand(1, Item("k_ArtC"));
  EXPECT_EQ(Shown(1), "ABC_");
  EXPECT_EQ(Model(1), "ABC.......");
  EXPECT_EQ(hs().NextFreeSlot[1], 4);
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][2].Key_Name), "k_ArtC");
  // Nothing dragged, or no such hand: nothing changes.
  hands->AppendToCurrentHand(1, std::nullopt);
  // Hands run from 1 to 10, so 11 is the first number past the range.
  hands->AppendToCurrentHand(11, Item("k_ArtD"));
  EXPECT_EQ(Shown(1), "ABC_");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(HandSlots, DuplicatesAreRefusedWithoutReportingAnEdit) {
  ReadHand1("ABC");
  // B already sits on button 2. The drop is tried on that button, on another filled one and on the
  // empty one, and is refused on all three.
  for (int button : {2, 1, 4}) {
    prompter.shown.clear();
    hands->DropOnHandSlot(1, button, Item("k_ArtB"));
    EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"This artifact is already in this hand or there is an invalid placement!"});
  }
  prompter.shown.clear();
  hands->AppendToCurrentHand(1, Item("k_ArtB"));
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"This artifact is already in this hand or there is an invalid placement!"});
  EXPECT_EQ(edits, 0);
  EXPECT_EQ(Shown(1), "ABC_");
  // The same artifact may sit in another hand.
  hands->DropOnHandSlot(2, 1, Item("k_ArtB"));
  EXPECT_EQ(Shown(2), "B_");
}

TEST_F(HandSlots, ClickRemovesAndClosesUp) {
  struct Case {
    std::string start;
    int button;
    std::string shown;
    std::string model;
    int nextFree;
  } cases[] = {
      {"ABC", 1, "BC_", "BC........", 3},
      {"ABC", 3, "AB_", "AB........", 3},
      {"ABC", 4, "ABC_", "ABC.......", 4},  // the empty button: nothing moves
      {"A", 1, "_", "..........", 1},
  };
  // Removing A from "ABC" moves B and C down one slot and takes NextFreeSlot from 4 to 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + std::to_string(c.button));
    ReadHand1(c.start);
    hands->ClickHandSlot(1, c.button);
    EXPECT_EQ(Shown(1), c.shown);
    EXPECT_EQ(Model(1), c.model);
    EXPECT_EQ(hs().NextFreeSlot[1], c.nextFree);
    EXPECT_EQ(edits, 1);  // even a click on the empty button counts
  }
}

TEST_F(HandSlots, TheDraggedArtifactCarriesThePicturesClassName) {
  auto records = test::SmallCatalogue();
  records.push_back({"ModShield", "Mod Shield", "k_PersonalShield"});  // a built-in key
  // The catalogue has to be written before Read, which opens it.
  WriteCatalogue(records);
  Read({});
  hands->DropOnHandSlot(1, 1, Item("k_PersonalShield"));
  // The class name comes from the picture, while the tooltip comes from the catalogue record:
  // ModShield is not used, but "Mod Shield" is.
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "VelithInvShield");
  EXPECT_EQ(hs().cmdHand[1][1].ToolTip, "Mod Shield");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "VelithInvShield");
}

}  // namespace
}  // namespace vorna
