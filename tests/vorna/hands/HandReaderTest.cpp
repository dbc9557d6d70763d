#include <gtest/gtest.h>

#include "HandsFixture.h"
#include "hands/HandViews.h"

namespace vorna {
namespace {

class HandReader : public test::HandsTest {
 protected:
  std::vector<std::string> Classes(int hand) const { return test::HandClasses(hs(), hand); }
  std::vector<std::string> Buttons(int hand) const { return test::HandButtons(hs(), hand); }
};

// The close-up happens in memory only (the form's tests check that reading
// leaves the file as it was).
TEST_F(HandReader, UnknownArtifactsCloseUp) {
  Read({{0, "ClassA"}, {1, "ClassX"}, {2, "ClassB"}, {3, "ClassC"}, {40, "ClassA"}, {41, "ClassX"}, {42, "ClassB"}});
  for (int hand : {1, 5}) {
    SCOPED_TRACE(hand);
    const std::vector<std::string> expected =
        hand == 1 ? std::vector<std::string>{"ClassA", "ClassB", "ClassC", "", "", "", "", "", "", ""}
                  : std::vector<std::string>{"ClassA", "ClassB", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(Classes(hand), expected);
    const int count = hand == 1 ? 3 : 2;
    EXPECT_EQ(hs().NextFreeSlot[static_cast<std::size_t>(hand)], count + 1);
    std::vector<std::string> buttons(10, "-");
    for (int i = 0; i < count; ++i) buttons[static_cast<std::size_t>(i)] = expected[static_cast<std::size_t>(i)];
    buttons[static_cast<std::size_t>(count)] = "";  // the visible empty place
    EXPECT_EQ(Buttons(hand), buttons);
  }
  const SlotButton& b = hs().cmdHand[1][2];
  EXPECT_EQ(b.Picture, "k_ArtB");
  EXPECT_EQ(b.ToolTip, "Art B");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][1].Key_Name), "k_ArtB");
  EXPECT_EQ(edits, 0);  // reading is no edit
}

TEST_F(HandReader, EntriesAndTheirEdgeCases) {
  Read({
      {10, "None"},                                                        // hand 2: empty, button 1 visible
      {20, "none"}, {21, "ClassA"},                                        // hand 3: "none" is an unknown class
      {30, "ClassA"}, {31, "ClassB"}, {32, "ClassC"}, {33, "ClassD"}, {34, "ClassE"},
      {35, "ClassF"}, {36, "VelithInvFireball"}, {37, "VelithInvHeal"}, {38, "Seal"}, {39, "ClassA"},  // hand 4 full
      {50, "ClassA" + std::string(43, 'y')},                               // hand 6: a long name, as it arrives cut to 49
      {60, "ClassX"}, {61, "ClassY"}, {62, "ClassZ"},                      // hand 7: all unknown
      {70, ""},                                                            // hand 8: an empty value is no class
  });
  EXPECT_EQ(Buttons(2), (std::vector<std::string>{"", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(hs().NextFreeSlot[2], 1);
  EXPECT_EQ(Classes(3)[0], "ClassA");
  EXPECT_EQ(hs().NextFreeSlot[3], 2);
  EXPECT_EQ(hs().NextFreeSlot[4], 11);
  EXPECT_EQ(Buttons(4)[9], "ClassA");
  EXPECT_EQ(hs().NextFreeSlot[6], 1);  // the cut name is not in the catalogue
  EXPECT_EQ(hs().NextFreeSlot[7], 1);
  EXPECT_EQ(Buttons(7)[0], "");
  EXPECT_EQ(hs().NextFreeSlot[8], 1);
  EXPECT_EQ(hs().NextFreeSlot[1], 1);  // entries read as None
}

TEST_F(HandReader, BuiltInPictureGivesItsOwnClassName) {
  // The slot takes the class name the picture records for its key.
  std::vector<test::Artifact> records = test::SmallCatalogue();
  records.push_back({"ModFireball", "Mod Fire", "k_Fireball"});
  WriteCatalogue(records);
  Read({{0, "ModFireball"}});
  EXPECT_EQ(Classes(1)[0], "VelithInvFireball");
}

}  // namespace
}  // namespace vorna
