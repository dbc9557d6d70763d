#include <gtest/gtest.h>

#include "FixedText.h"
#include "VornaFixture.h"
#include "keys/KeyViews.h"

namespace vorna {
namespace {

using test::InputSection;

// Tab (record 3) as a sequence key, shown.
class KeySlots : public test::VornaTest {
 protected:
  void StartWith(const std::string& letters) {
    WriteUserIni(InputSection({{"Tab", test::SequenceValue(letters)}, {"Enter", "Jump"}}));
    Start();
    form->keys().ShowKeyBinding(4);
  }
  std::string Shown() const { return test::ShownKeySlots(ks(), 3); }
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
  WriteFile(SystemDir() + "DefUser.ini", InputSection({{"Tab", test::SequenceValue("D")}, {"Enter", test::SequenceValue("ABCE")}}));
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
