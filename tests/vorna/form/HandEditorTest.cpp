#include <gtest/gtest.h>

#include "FixedText.h"
#include "VornaFixture.h"
#include "hands/HandViews.h"

namespace vorna {
namespace {

using test::HandSection;

// Hand contents as the buttons show them: class names, "_" for the visible
// empty button; hidden buttons are left out.
class HandEditor : public test::VornaTest {
 protected:
  std::string Shown(int hand) const { return test::ShownHand(hs(), hand); }
  void StartWith(const std::string& hand1) {
    std::vector<std::pair<int, std::string>> entries;
    for (std::size_t i = 0; i < hand1.size(); ++i) entries.emplace_back(static_cast<int>(i), std::string("Class") + hand1[i]);
    WriteUserIni(HandSection(entries));
    Start();
  }
};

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
