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
