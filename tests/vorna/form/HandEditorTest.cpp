#include <gtest/gtest.h>

#include "FixedText.h"
#include "VornaFixture.h"

namespace vorna {
namespace {

using test::HandSection;

// Hand contents as the buttons show them: class names, "_" for the visible
// empty button; hidden buttons are left out.
class HandEditor : public test::VornaTest {
 protected:
  std::string Shown(int hand) const {
    std::string out;
    for (int i = 1; i <= 10; ++i) {
      const SlotButton& b = hs().cmdHand[static_cast<std::size_t>(hand)][static_cast<std::size_t>(i)];
      if (!b.Visible) continue;
      out += b.IsFilled() ? b.Tag.substr(5) : std::string("_");  // "ClassA" -> "A"
    }
    return out;
  }
  std::string Model(int hand) const {
    std::string out;
    for (const auto& slot : hs().Hands[static_cast<std::size_t>(hand - 1)]) {
      const std::string c = qen::TrimBlanks(slot.Class_Name);
      out += c.empty() ? "." : c == "None" ? "n" : c.substr(5);
    }
    return out;
  }
  void StartWith(const std::string& hand1) {
    std::vector<std::pair<int, std::string>> entries;
    for (std::size_t i = 0; i < hand1.size(); ++i) entries.emplace_back(static_cast<int>(i), std::string("Class") + hand1[i]);
    WriteUserIni(HandSection(entries));
    Start();
  }
};

TEST_F(HandEditor, DropInsertsAppendsOrReplaces) {
  struct Case {
    std::string start;
    char drop;
    int button;
    std::string shown;
    std::string model;
    int nextFree;
  } cases[] = {
      {"", 'A', 1, "A_", "A.........", 2},
      {"ABC", 'D', 2, "ADBC_", "ADBC......", 5},
      {"ABC", 'D', 4, "ABCD_", "ABCD......", 5},
      {"ABC", 'D', 9, "ABCD_", "ABCD......", 5},  // a hidden button takes the drop as the empty one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + c.drop);
    StartWith(c.start);
    Drag(std::string("k_Art") + c.drop);
    form->DropOnHandSlot(1, c.button);
    EXPECT_EQ(Shown(1), c.shown);
    EXPECT_EQ(Model(1), c.model);
    EXPECT_EQ(hs().NextFreeSlot[1], c.nextFree);
    EXPECT_FALSE(st().ConfigSaved);
    EXPECT_FALSE(st().ConfigExported);
    EXPECT_TRUE(prompter.shown.empty());
  }
  const SlotButton& d = hs().cmdHand[1][4];
  EXPECT_EQ(d.Picture, "k_ArtD");
  EXPECT_EQ(d.ToolTip, "Art D");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][3].Key_Name), "k_ArtD");
}

TEST_F(HandEditor, FullHandReplacesOnDropAndRefusesAppend) {
  WriteUserIni(HandSection({{0, "ClassA"}, {1, "ClassB"}, {2, "ClassC"}, {3, "ClassD"}, {4, "ClassE"}, {5, "VelithInvFireball"},
                            {6, "VelithInvHeal"}, {7, "Seal"}, {8, "ClassA"}, {9, "ClassB"}}));
  Start();
  ASSERT_EQ(hs().NextFreeSlot[1], 11);
  Drag("k_ArtF");
  form->DropOnHandSlot(1, 3);
  EXPECT_EQ(hs().cmdHand[1][3].Tag, "ClassF");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][2].Class_Name), "ClassF");
  EXPECT_EQ(hs().cmdHand[1][4].Tag, "ClassD");
  EXPECT_EQ(hs().NextFreeSlot[1], 11);

  prompter.shown.clear();
  Drag("k_ArtC");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This hand is already full, remove an artifact before trying to add with this operation."});
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(hs().NextFreeSlot[1], 11);

  // A click on button 10 of a full hand: nine left, button 10 the empty one.
  form->hands().ClickHandSlot(1, 10);
  EXPECT_EQ(hs().NextFreeSlot[1], 10);
  EXPECT_TRUE(hs().cmdHand[1][10].Visible);
  EXPECT_FALSE(hs().cmdHand[1][10].IsFilled());
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][9].Class_Name), "None");
}

TEST_F(HandEditor, DuplicatesAreRefusedWithoutMarkingAChange) {
  StartWith("ABC");
  Drag("k_ArtB");
  for (int button : {2, 1, 4}) {
    prompter.shown.clear();
    form->DropOnHandSlot(1, button);
    EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"This artifact is already in this hand or there is an invalid placement!"});
  }
  EXPECT_TRUE(st().ConfigSaved);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(Shown(1), "ABC_");
  // The same artifact may sit in another hand.
  form->DropOnHandSlot(2, 1);
  EXPECT_EQ(Shown(2), "B_");
}

TEST_F(HandEditor, ClickRemovesAndClosesUp) {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + std::to_string(c.button));
    StartWith(c.start);
    form->hands().ClickHandSlot(1, c.button);
    EXPECT_EQ(Shown(1), c.shown);
    EXPECT_EQ(Model(1), c.model);
    EXPECT_EQ(hs().NextFreeSlot[1], c.nextFree);
    EXPECT_FALSE(st().ConfigSaved);  // even a click on the empty button counts
  }
}

TEST_F(HandEditor, RightClickAppendsToTheHandShownAndEveryReleaseMarksAChange) {
  StartWith("A");
  form->SelectHandTab(2);  // "Hand 3"
  Drag("k_ArtB");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(Shown(3), "B_");
  EXPECT_EQ(Shown(1), "A_");
  form->ArtifactMouseUp(MouseButton::Right);  // the same again: the duplicate message
  EXPECT_EQ(prompter.Messages().size(), 1u);

  form->Export();
  prompter.shown.clear();
  ASSERT_TRUE(st().ConfigExported);
  form->ArtifactMouseUp(MouseButton::Left);  // a plain click on the list
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(HandEditor, TheDraggedArtifactCarriesThePicturesClassName) {
  auto catalogue = test::SmallCatalogue();
  catalogue.push_back({"ModShield", "Mod Shield", "k_PersonalShield"});  // a built-in key
  WriteCatalogue(catalogue);
  Start();
  Drag("k_PersonalShield");
  form->DropOnHandSlot(1, 1);
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "VelithInvShield");
  EXPECT_EQ(hs().cmdHand[1][1].ToolTip, "Mod Shield");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "VelithInvShield");
}

TEST_F(HandEditor, HelpBarFollowsThePointer) {
  Start();
  form->PointerOver("cmdHand4");
  EXPECT_EQ(st().barHelpBar,
            "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.");
  form->PointerOver("cboActionBind");
  EXPECT_FALSE(st().barHelpBar.empty());
  form->PointerOver("frmMain");
  EXPECT_EQ(st().barHelpBar, "");
  form->PointerOver("lstArtifactList");
  EXPECT_EQ(st().barHelpBar, "Left click and drag to an empty slot to add this artifact. Right click to add to the last slot.");
  form->ComboTypeClick();
  EXPECT_EQ(st().barHelpBar, "");
}

}  // namespace
}  // namespace vorna
