/*
 * Works the key panel the way a user does: show a key, change a value in the editor for its bind
 * type, then compare the key's record in Keys with its row in the list. A change has to reach both
 * at once. IgnoreEdits governs all of this: it is set from start-up, ShowKeyBinding clears it, and
 * while it is set the editor calls change nothing and report no edit. Tests that expect a change
 * therefore show a key first.
 */
#include <gtest/gtest.h>

#include "KeysFixture.h"
#include "keys/BindingValue.h"
#include "keys/CommandTables.h"
#include "keys/KeyViews.h"
#include "model/DisplayOrder.h"

namespace vorna {
namespace {

class KeyPanel : public test::KeysTest {
 protected:
  // Binds one key for each type except None, with a second Talk key for Say and, on F, an action
  // that is in neither action list. Keys not named here, such as Tab, stay unbound.
  void SetUp() override {
    Start({{"A", "Jump"}, {"B", "SelectHand 4"}, {"C", "TeamSay hello there"}, {"D", "Select VelithInvHeal"},
           {"E", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
           {"F", "Made Up Action"}, {"G", "Say hi"}});
  }
  std::string Editors() const { return test::PanelEditors(ks()); }
};

TEST_F(KeyPanel, ShowingAKeyLoadsTheEditorOfItsType) {
  struct Case {
    const char* key;
    std::string editors;
    std::string prompt;
    // The position in the bind type list equals the BindType value: 0 None, 1 Action, 2
    // SelectHand, 3 UseSpecifiedVelith, 4 Talk, 5 Select.
    int bindType;
  } cases[] = {
      {"A", "action advanced prompt", "Select an action:", 1},
      {"B", "hands prompt", "Select a hand:", 2},
      {"C", "talk prompt", "Enter a message:", 4},
      {"D", "artifacts prompt", "Select an artifact:", 5},
      {"E", "slots ", "", 3},
      {"Tab", "", "", 0},
  };
  // The keys are shown one after another on the same panel, so an editor left visible by the key
  // before fails the comparison. Tab comes last to show that an unbound key hides the slots of E
  // again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    keys->ShowKeyBinding(RowOf(c.key));
    EXPECT_EQ(Editors(), c.editors);
    EXPECT_EQ(ks().Panel.lblComboType, c.prompt);
    EXPECT_EQ(ks().Panel.cboBindType.ListIndex, c.bindType);
    EXPECT_TRUE(ks().Panel.Visible.lblKeyToBind && ks().Panel.Visible.cboBindType && ks().Panel.Visible.lblKeyDesc &&
                ks().Panel.Visible.lblBindDesc);
    EXPECT_EQ(ks().Panel.lblKeyToBind, c.key);
    // Filling the controls must not count as editing, yet the flag has to be off once the key is
    // shown, or the user's next change would be dropped.
    EXPECT_FALSE(ks().IgnoreEdits);
    EXPECT_EQ(edits, 0);  // showing is never an edit
  }
  keys->ShowKeyBinding(RowOf("B"));
  // The list position is the hand number itself, so "SelectHand 4" selects entry 4.
  EXPECT_EQ(ks().Panel.cboSelectHands.ListIndex, 4);
  keys->ShowKeyBinding(RowOf("C"));
  EXPECT_TRUE(ks().Panel.optTalkTeamSay);
  EXPECT_FALSE(ks().Panel.optTalkSay);
  EXPECT_EQ(ks().Panel.txtTalkMessage, "hello there");
  keys->ShowKeyBinding(RowOf("G"));
  EXPECT_TRUE(ks().Panel.optTalkSay);
  keys->ShowKeyBinding(RowOf("D"));
  // The list shows the catalogue's name, although the binding holds the class name VelithInvHeal.
  EXPECT_EQ(ks().Panel.cboArtifactList.Text, "Heal");
  keys->ShowKeyBinding(RowOf("LeftMouse"));
  EXPECT_EQ(ks().Panel.lblKeyToBind, "Left Mouse");
}

TEST_F(KeyPanel, AnActionInNeitherSetShowsAsTypedTextAndSurvivesAdvanced) {
  keys->ShowKeyBinding(RowOf("F"));
  EXPECT_EQ(ks().Panel.cboActionBind.ListIndex, -1);
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Made Up Action");

  // "Stat fps" is only in the advanced set.
  ASSERT_TRUE(keys->ActionTextChanged("Stat fps"));
  // The text is accepted and stored, but without the advanced set there is no entry to select,
  // hence -1.
  EXPECT_EQ(ks().Panel.cboActionBind.ListIndex, -1);
  keys->SetAdvanced(true);
  // Switching the set swaps the entries, 63 for 86, and looks the current text up again. The
  // position goes from -1 to a real entry and back, while the text and the binding stay as they
  // were.
  EXPECT_EQ(ks().Panel.cboActionBind.Entries.size(), 86u);
  EXPECT_GE(ks().Panel.cboActionBind.ListIndex, 0);
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Stat fps");
  EXPECT_EQ(qen::TrimBlanks(Key("F").Slots[0].Command), "Stat fps");
  keys->SetAdvanced(false);
  EXPECT_EQ(ks().Panel.cboActionBind.Entries.size(), 63u);
  EXPECT_EQ(ks().Panel.cboActionBind.ListIndex, -1);
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Stat fps");
  // The tick survives another key.
  keys->SetAdvanced(true);
  keys->ShowKeyBinding(RowOf("A"));
  EXPECT_TRUE(ks().Panel.chkAdvanced);
}

TEST_F(KeyPanel, TypingUpdatesTheRowAtEveryKeystroke) {
  keys->ShowKeyBinding(RowOf("A"));
  std::string typed;
  for (char ch : std::string("Fly")) {
    typed += ch;
    // The return value tells whether the text was accepted; the calls receive "F", "Fl" and "Fly"
    // in turn.
    ASSERT_TRUE(keys->ActionTextChanged(typed));
    EXPECT_EQ(Row("A").Cells[1], typed);
    EXPECT_EQ(qen::TrimBlanks(Key("A").Slots[0].Command), typed);
  }
  EXPECT_EQ(edits, 3);  // every keystroke is an edit
  // Beyond 128 characters only the first 128 reach the binding; the row keeps all.
  ASSERT_TRUE(keys->ActionTextChanged(std::string(129, 'x')));
  EXPECT_EQ(Row("A").Cells[1], std::string(129, 'x'));
  EXPECT_EQ(Key("A").Slots[0].Command, std::string(128, 'x'));
  // A character the file cannot hold is refused.
  EXPECT_FALSE(keys->ActionTextChanged("snow \xE2\x98\x83"));
  // A refused text leaves the row at the last accepted one.
  EXPECT_EQ(Row("A").Cells[1], std::string(129, 'x'));
  // ChooseAction takes a list position, so it is looked up by text to keep the test independent of
  // the list's order.
  const int jump = FindComboIndex("Jump", ks().Panel.cboActionBind.Entries);
  keys->ChooseAction(jump);
  EXPECT_EQ(ks().Panel.cboActionBind.ListIndex, jump);
  EXPECT_EQ(Row("A").Cells[1], "Jump");
}

TEST_F(KeyPanel, ChoosingABindTypeResetsTheBinding) {
  struct Case {
    int type;
    std::string editors;
    // The bind type followed by the five Bind columns. Talk is the one type that starts with a
    // value, because it always needs either Say or TeamSay.
    std::vector<std::string> cells;
    std::string slot0;
  } cases[] = {
      {0, "", {"None", "", "", "", "", ""}, ""},
      {1, "action advanced prompt", {"Action", "", "", "", "", ""}, ""},
      {2, "hands prompt", {"SelectHand", "", "", "", "", ""}, ""},
      {3, "slots ", {"UseSpecifiedVelith", "", "", "", "", ""}, ""},
      {4, "talk prompt", {"Talk", "Say", "", "", "", ""}, "Say"},
      {5, "artifacts prompt", {"Select", "", "", "", "", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    keys->ShowKeyBinding(RowOf("D"));  // a Select binding with a class name in slot 1
    edits = 0;
    keys->ChooseBindType(c.type);
    EXPECT_EQ(Editors(), c.editors);
    // D held Select with VelithInvHeal, so blank slots after the choice prove that nothing of the
    // old binding remains. This holds for type 5 too: choosing Select again also drops the
    // artifact.
    const KeyBinding& b = Key("D");
    EXPECT_EQ(static_cast<int>(b.BindType), c.type);
    EXPECT_EQ(qen::TrimBlanks(b.Slots[0].Command), c.slot0);
    for (int s = 1; s < 5; ++s) {
      EXPECT_TRUE(qen::IsBlankField(b.Slots[static_cast<std::size_t>(s)].Command)) << s;
      EXPECT_TRUE(qen::IsBlankField(b.Slots[static_cast<std::size_t>(s)].Param)) << s;
    }
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Row("D").Cells[i], c.cells[i]);
    // Only that an edit was reported matters here, not how many.
    EXPECT_GT(edits, 0);
    keys->ShowKeyBinding(RowOf("D"));  // restore a Select binding for the next case
    keys->ChooseBindType(5);
    keys->ChooseSelectArtifact(FindComboIndex("Heal", ks().Panel.cboArtifactList.Entries));
  }
  keys->ChooseBindType(4);
  EXPECT_TRUE(ks().Panel.optTalkSay);
  EXPECT_EQ(ks().Panel.txtTalkMessage, "");
  keys->ChooseBindType(3);
  // A new sequence offers just its first button; the second stays hidden until the first is
  // filled.
  EXPECT_EQ(ks().NextKeySlot, 1);
  EXPECT_TRUE(ks().cmdKeyBinding[1].Visible);
  EXPECT_FALSE(ks().cmdKeyBinding[2].Visible);
}

TEST_F(KeyPanel, ValueEditorsWriteTheBindingAndTheRow) {
  keys->ShowKeyBinding(RowOf("B"));
  keys->ChooseHand(7);
  EXPECT_EQ(qen::TrimBlanks(Key("B").Slots[0].Command), "SelectHand 7");
  EXPECT_EQ(Row("B").Cells[1], "SelectHand 7");

  keys->ShowKeyBinding(RowOf("C"));
  keys->TalkSay();
  EXPECT_EQ(Row("C").Cells[1], "Say");
  // Slot 0 and column 1 hold the form, Say or TeamSay; slot 1 and column 2 hold the message.
  // Either can change without the other.
  keys->TalkTeamSay();
  EXPECT_EQ(qen::TrimBlanks(Key("C").Slots[0].Command), "TeamSay");
  EXPECT_TRUE(keys->TalkMessageChanged("Follow me"));
  EXPECT_EQ(Row("C").Cells[2], "Follow me");
  EXPECT_EQ(qen::TrimBlanks(Key("C").Slots[1].Command), "Follow me");
  // The message box refuses a 129th character.
  EXPECT_TRUE(keys->TalkMessageChanged(std::string(128, 'm')));
  EXPECT_FALSE(keys->TalkMessageChanged(std::string(129, 'm')));
  EXPECT_EQ(ks().Panel.txtTalkMessage, std::string(128, 'm'));
  EXPECT_EQ(Row("C").Cells[2], std::string(128, 'm'));

  keys->ShowKeyBinding(RowOf("D"));
  keys->ChooseSelectArtifact(FindComboIndex("Art C", ks().Panel.cboArtifactList.Entries));
  // A reference to the live record, so the checks after ChooseBindType see the changed binding.
  const KeyBinding& d = Key("D");
  EXPECT_EQ(qen::TrimBlanks(d.Slots[0].Command), "Select");
  EXPECT_EQ(qen::TrimBlanks(d.Slots[1].Command), "ClassC");
  EXPECT_EQ(qen::TrimBlanks(d.Slots[1].Param), "k_ArtC");
  // The row shows the artifact's name, while the record keeps its class name and picture key.
  EXPECT_EQ(Row("D").Cells[1], "Art C");
  // Changing Select to Talk leaves no class name behind.
  keys->ChooseBindType(4);
  EXPECT_TRUE(qen::IsBlankField(d.Slots[1].Command));
  // With an empty message the value is the form and the blank that separates it from the message.
  EXPECT_EQ(BindingValue(d), "Say ");  // as an export writes it
}

TEST_F(KeyPanel, EditsWhileIgnoringChangeNothing) {
  ASSERT_TRUE(ks().IgnoreEdits);  // from start-up until a key is shown
  // Copies of the rows and the whole table, so a change to any key would be noticed, not just to
  // one.
  const std::vector<KeyRow> rows = ks().lstKeyBindings;
  const KeyBindingTable before = ks().Keys;
  keys->ChooseBindType(1);
  keys->TalkSay();
  keys->ActionTextChanged("Fly");
  keys->TalkMessageChanged("x");
  keys->ChooseHand(3);
  keys->ChooseSelectArtifact(0);
  keys->TalkTeamSay();
  EXPECT_EQ(ks().Keys, before);
  EXPECT_EQ(ks().lstKeyBindings, rows);
  EXPECT_EQ(edits, 0);

  // With a key selected, values set while ignoring are no edits either.
  keys->ShowKeyBinding(RowOf("C"));
  // Now there is a selected key the calls could write to, so only the flag can be holding them
  // back.
  keys->IgnoreEditsUntilKeyShown();
  keys->TalkSay();
  keys->TalkMessageChanged("x");
  keys->ChooseBindType(1);
  EXPECT_EQ(ks().Keys, before);
  EXPECT_EQ(ks().lstKeyBindings, rows);
  EXPECT_EQ(edits, 0);
}

}  // namespace
}  // namespace vorna
