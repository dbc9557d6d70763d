/*
 * Checks that opening a saved configuration refreshes the panel of the key already selected,
 * replacing an edit made after the save. The fixture writes User.ini before Start, so the bindings
 * come from that file.
 */
#include <gtest/gtest.h>

#include "FixedText.h"
#include "ProfileFile.h"
#include "VornaFixture.h"
#include "keys/CommandTables.h"
#include "keys/KeyViews.h"
#include "model/DisplayOrder.h"

namespace vorna {
namespace {

using test::InputSection;

class KeyPanel : public test::VornaTest {
 protected:
  void SetUp() override {
    WriteUserIni(InputSection({{"A", "Jump"}, {"B", "SelectHand 4"}, {"C", "TeamSay hello there"}, {"D", "Select VelithInvHeal"},
                               {"E", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
                               {"F", "Made Up Action"}, {"G", "Say hi"}}));
    Start();
  }
  // RowOf counts rows from 1, the vectors from 0: row 1 is element 0.
  const KeyRow& Row(const std::string& k) { return ks().lstKeyBindings[static_cast<std::size_t>(RowOf(k) - 1)]; }
  const KeyBinding& Key(const std::string& k) { return ks().Keys[static_cast<std::size_t>(RowOf(k) - 1)]; }
  std::string Editors() const { return test::PanelEditors(ks()); }
};

TEST_F(KeyPanel, AReReadShowsTheSelectedKeyAgain) {
  form->keys().ShowKeyBinding(RowOf("C"));
  // Saved before the edit, so the file still holds "hello there".
  ASSERT_TRUE(form->SaveCfgFile(tmp.path() + "c.cfg"));
  form->keys().TalkMessageChanged("changed");
  // Going to A and back shows the edit was kept with the key, not just in the text box.
  form->keys().ShowKeyBinding(RowOf("A"));
  form->keys().ShowKeyBinding(RowOf("C"));
  ASSERT_EQ(ks().Panel.txtTalkMessage, "changed");
  // C stays selected and is not shown again by the test, so the opening itself must refill the
  // panel.
  ASSERT_TRUE(form->OpenCfgFile(tmp.path() + "c.cfg"));
  EXPECT_EQ(ks().Panel.txtTalkMessage, "hello there");
  EXPECT_TRUE(ks().Panel.optTalkTeamSay);
  EXPECT_EQ(Editors(), "talk prompt");
  EXPECT_FALSE(ks().IgnoreEdits);
}

}  // namespace
}  // namespace vorna
