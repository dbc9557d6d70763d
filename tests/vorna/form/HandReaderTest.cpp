/*
 * Loads hands from a file that does not exist over hands already read, and checks that hand 1 is
 * emptied and no file is created.
 */
#include <gtest/gtest.h>

#include "FixedText.h"
#include "GamePaths.h"
#include "VornaFixture.h"
#include "hands/HandViews.h"

namespace vorna {
namespace {

using test::HandSection;

class HandReader : public test::VornaTest {
 protected:
  std::vector<std::string> Classes(int hand) const { return test::HandClasses(hs(), hand); }
  std::vector<std::string> Buttons(int hand) const { return test::HandButtons(hs(), hand); }
};

TEST_F(HandReader, MissingFileEmptiesEveryHand) {
  WriteUserIni(HandSection({{0, "ClassA"}}));
  Start();
  // Proves the hand was filled first; otherwise the empty result below would show nothing.
  ASSERT_EQ(Classes(1)[0], "ClassA");
  form->LoadHands("NoSuchFile.ini");
  EXPECT_EQ(Classes(1)[0], "");
  EXPECT_EQ(Buttons(1), (std::vector<std::string>{"", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_FALSE(qen::FileExists(SystemDir() + "NoSuchFile.ini"));
}

}  // namespace
}  // namespace vorna
