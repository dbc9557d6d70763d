/*
 * Checks two lookups directly, without building a form: window measures by mini flag and tab
 * number, and help text by control name.
 */
#include <gtest/gtest.h>

#include "form/HelpTexts.h"
#include "form/WindowLayout.h"

namespace vorna {
namespace {

// Tab numbers other than 0 and 1 get tab 0's measures for the same mini setting: tab 7 without
// mini gives 7635, tab -1 with mini 6195.
TEST(WindowLayout, FollowsTheLayoutTable) {
  struct Case {
    bool mini;
    int tab;
    WindowLayout expected;
  } cases[] = {{false, 0, {7635, 1900, 1917, 5250, 1680}}, {false, 1, {10635, 5100, 5107, 5250, 1680}},
               {true, 0, {6195, 1900, 1917, 3722, 240}},   {true, 1, {9200, 5100, 5107, 3722, 240}},
               {false, 7, {7635, 1900, 1917, 5250, 1680}}, {true, -1, {6195, 1900, 1917, 3722, 240}}};
  for (const auto& c : cases) EXPECT_EQ(LayoutFor(c.mini, c.tab), c.expected) << c.mini << " " << c.tab;
}

TEST(HelpTexts, NameTheControlsText) {
  EXPECT_EQ(HelpTextFor("cmdHand7"),
            "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.");
  EXPECT_EQ(HelpTextFor("cmdKeyBinding"),
            "Left click to delete this artifact from the key. Drag an artifact on to this button to place it in this slot.");
  EXPECT_EQ(HelpTextFor("txtTalkMessage"), "Enter your message here.");
  EXPECT_EQ(HelpTextFor("chkAdvanced"), "Check here if you want view the advanced action commands.");
  // An empty text is still a value, so a lookup returning nullopt would fail here.
  for (const char* blank : {"frmMain", "tabMain", "tabHands", "fraArtifactDisplay", "fraKeyBindings", "lblArtifactTitle",
                            "lblArtifactDescription", "lblKeyDesc", "lblBindDesc", "lblKeyToBind"})
    EXPECT_EQ(HelpTextFor(blank), std::string()) << blank;
  // These names must give no value at all, which a caller can tell apart from the empty text
  // above.
  for (const char* keeps : {"cboBindType", "cboActionBind", "cboSelectHands", "cboArtifactList", "lblComboType"})
    EXPECT_FALSE(HelpTextFor(keeps).has_value()) << keeps;
}

}  // namespace
}  // namespace vorna
