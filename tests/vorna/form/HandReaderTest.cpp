#include <gtest/gtest.h>

#include "FixedText.h"
#include "GamePaths.h"
#include "VornaFixture.h"

namespace vorna {
namespace {

using test::HandSection;

class HandReader : public test::VornaTest {
 protected:
  std::vector<std::string> Classes(int hand) const {  // hand 1..10
    std::vector<std::string> out;
    for (const auto& slot : hs().Hands[static_cast<std::size_t>(hand - 1)]) out.push_back(qen::TrimBlanks(slot.Class_Name));
    return out;
  }
  std::vector<std::string> Buttons(int hand) const {  // Tag of each button, "-" when hidden
    std::vector<std::string> out;
    for (int i = 1; i <= 10; ++i) {
      const SlotButton& b = hs().cmdHand[static_cast<std::size_t>(hand)][static_cast<std::size_t>(i)];
      out.push_back(b.Visible ? b.Tag : "-");
    }
    return out;
  }
};

TEST_F(HandReader, UnknownArtifactsCloseUpOnScreenButTheFileStays) {
  const std::string bytes = HandSection({{0, "ClassA"}, {1, "ClassX"}, {2, "ClassB"}, {3, "ClassC"},
                                         {40, "ClassA"}, {41, "ClassX"}, {42, "ClassB"}});
  WriteUserIni(bytes);
  Start();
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
  EXPECT_EQ(ReadFile(UserIni()), bytes);  // reading never writes
}

TEST_F(HandReader, EntriesAndTheirEdgeCases) {
  WriteUserIni(HandSection({
      {10, "None"},                                                        // hand 2: empty, button 1 visible
      {20, "none"}, {21, "ClassA"},                                        // hand 3: "none" is an unknown class
      {30, "ClassA"}, {31, "ClassB"}, {32, "ClassC"}, {33, "ClassD"}, {34, "ClassE"},
      {35, "ClassF"}, {36, "VelithInvFireball"}, {37, "VelithInvHeal"}, {38, "Seal"}, {39, "ClassA"},  // hand 4 full
      {50, "ClassA" + std::string(54, 'y')},                               // hand 6: 60 characters arrive cut to 49
      {60, "ClassX"}, {61, "ClassY"}, {62, "ClassZ"},                      // hand 7: all unknown
      {70, ""},                                                            // hand 8: an empty value is no class
  }));
  Start();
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
  EXPECT_EQ(hs().NextFreeSlot[1], 1);  // missing keys read as None
}

TEST_F(HandReader, BuiltInPictureGivesItsOwnClassName) {
  // The slot takes the class name the picture records for its key.
  std::vector<test::Artifact> catalogue = test::SmallCatalogue();
  catalogue.push_back({"ModFireball", "Mod Fire", "k_Fireball"});
  WriteCatalogue(catalogue);
  WriteUserIni(HandSection({{0, "ModFireball"}}));
  Start();
  EXPECT_EQ(Classes(1)[0], "VelithInvFireball");
}

TEST_F(HandReader, MissingFileEmptiesEveryHand) {
  WriteUserIni(HandSection({{0, "ClassA"}}));
  Start();
  ASSERT_EQ(Classes(1)[0], "ClassA");
  form->LoadHands("NoSuchFile.ini");
  EXPECT_EQ(Classes(1)[0], "");
  EXPECT_EQ(Buttons(1), (std::vector<std::string>{"", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_FALSE(qen::FileExists(SystemDir() + "NoSuchFile.ini"));
}

}  // namespace
}  // namespace vorna
