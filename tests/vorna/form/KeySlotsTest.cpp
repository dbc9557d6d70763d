#include <gtest/gtest.h>

#include "FixedText.h"
#include "VornaFixture.h"

namespace vorna {
namespace {

using test::InputSection;

// A key's positions as "ABC_" (class letters, "_" for the visible empty
// target; hidden buttons left out), checked against the binding and the row.
class KeySlots : public test::VornaTest {
 protected:
  void StartWith(const std::string& letters) {
    std::string value;
    for (char c : letters) value += std::string("UseSpecifiedVelith Class") + c + " | ";
    value += "OnRelease CeaseUsingVelith";
    WriteUserIni(InputSection({{"Tab", value}, {"Enter", "Jump"}}));
    Start();
    form->keys().ShowKeyBinding(4);
  }
  std::string Shown() {
    std::string out;
    const KeyBinding& b = ks().Keys[3];
    const KeyRow& row = ks().lstKeyBindings[3];
    for (int n = 1; n <= 5; ++n) {
      const SlotButton& button = ks().cmdKeyBinding[static_cast<std::size_t>(n)];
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
};

TEST_F(KeySlots, RightClickAppendsOnlyToASequenceKey) {
  StartWith("AB");
  form->SelectMainTab(1);
  Drag("k_ArtC");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(Shown(), "ABC_");
  for (char c : std::string("DE")) {
    Drag(std::string("k_Art") + c);
    form->ArtifactMouseUp(MouseButton::Right);
  }
  EXPECT_EQ(Shown(), "ABCDE");
  Drag("k_ArtF");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This row is already full, remove an artifact before trying to add with this operation."});
  EXPECT_EQ(Shown(), "ABCDE");

  // An Action key takes nothing, shows nothing, but counts as changed.
  form->keys().ShowKeyBinding(5);
  form->Export();
  prompter.shown.clear();
  const KeyBinding enter = ks().Keys[4];
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(ks().Keys[4], enter);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(st().ConfigExported);
}

// Reset Keys hides the panel but keeps the selected row; the reader leaves
// NextKeySlot as the last sequence key set it. A right click then has no
// shown key to add to, and a key always fills from its first free slot.
TEST_F(KeySlots, RightClickAfterResetKeysAddsNothingUntilTheKeyIsShown) {
  const auto sequence = [](const std::string& letters) {
    std::string value;
    for (char c : letters) value += std::string("UseSpecifiedVelith Class") + c + " | ";
    return value + "OnRelease CeaseUsingVelith";
  };
  WriteFile(SystemDir() + "DefUser.ini", InputSection({{"Tab", sequence("D")}, {"Enter", sequence("ABCE")}}));
  StartWith("AB");
  form->SelectMainTab(1);
  form->ResetKeys();
  ASSERT_EQ(ks().NextKeySlot, 5);  // left by Enter's four artifacts
  const KeyBinding reset = ks().Keys[3];
  Drag("k_ArtF");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(ks().Keys[3], reset);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(ks().cmdKeyBinding[static_cast<std::size_t>(n)].Visible) << n;
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[5], "");

  form->keys().ShowKeyBinding(4);  // a click on the row shows the key again
  EXPECT_EQ(Shown(), "D_");
  form->ArtifactMouseUp(MouseButton::Right);
  EXPECT_EQ(Shown(), "DF_");
  EXPECT_EQ(ks().NextKeySlot, 3);
}

}  // namespace
}  // namespace vorna
