// The Keys tab's wiring: a row click shows the panel, the bind type chooses
// the editor, edits reach the binding and the row, and a drop fills a key's
// artifact slot.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "ArtifactListWidget.h"
#include "SlotButtonWidget.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"

// Drives the key-binding tab of the real window with simulated clicks, typing, pastes and drops,
// and checks that the visible editor, the cells of the key's row and the stored binding agree. The
// fixture opens the window on a settings file and shows the tab, because visibility checks mean
// nothing on a hidden page. A test then selects a row before it picks a bind type, since the
// panel's edits go to the selected key. Artifacts arrive from the list either by drag and drop or
// by a right click, and both end in the same slots.
class KeysTest : public VornaWindowTest {
 protected:
  // The settings file has to exist before Open, because the window takes its game folder and mini
  // interface state from it at start.
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
    // Index 1 is the Keys tab. Its controls are made when it is first chosen, so this precedes any
    // use of the key list.
    w->tabMain->setCurrentIndex(1);
    QApplication::processEvents();
  }
  // Rows count from 1, as KeyRow and SelectedKeyRow do, while the tree counts from 0. Column 1
  // holds the bind type and the bound values start at column 2.
  QString Cell(int row, int column) const { return w->lstKeyBindings->topLevelItem(row - 1)->text(column); }
  // Row 1 is Keys[0]. Row 0 would wrap to a huge index in the cast, so the row must be a found
  // one.
  const vorna::KeyBinding& Binding(int row) const { return Ks().Keys[static_cast<std::size_t>(row - 1)]; }
  // The editors that share the place under the prompt, by visibility.
  std::vector<bool> Editors() const {
    // isVisible() is true only when every parent is shown too, so the list is meaningful only
    // while the Keys tab is in front.
    return {w->cboActionBind->isVisible(), w->cboSelectHands->isVisible(), w->cboArtifactList->isVisible(),
            w->txtTalkMessage->isVisible(), w->KeySlotButton(1)->isVisible(), w->chkAdvanced->isVisible(),
            w->optTalkSay->isVisible()};
  }
};

TEST_F(KeysTest, PanelIsHiddenUntilARowIsClicked) {
  EXPECT_FALSE(w->lblKeyToBind->isVisible());
  EXPECT_FALSE(w->cboBindType->isVisible());
  const int row = KeyRow("Space");
  ASSERT_GT(row, 0);
  ClickKeyRow(row);
  EXPECT_TRUE(w->lblKeyDesc->isVisible());
  EXPECT_TRUE(w->lblBindDesc->isVisible());
  EXPECT_TRUE(w->lblKeyToBind->isVisible());
  EXPECT_EQ(w->lblKeyToBind->text(), "Space");
  EXPECT_EQ(w->cboBindType->currentText(), Cell(row, 1));
  EXPECT_EQ(Ks().SelectedKeyRow, row);
  // Showing a key is not an edit.
  EXPECT_TRUE(St().ConfigSaved);
  EXPECT_TRUE(St().ConfigExported);
}

TEST_F(KeysTest, ActionRowShowsTheActionEditor) {
  const int row = KeyRow("Space");
  // Guards the starting point: the expectations below hold only if Space begins with an Action
  // binding.
  ASSERT_EQ(Cell(row, 1), "Action");
  ClickKeyRow(row);
  EXPECT_EQ(Editors(), (std::vector<bool>{true, false, false, false, false, true, false}));
  EXPECT_EQ(w->cboActionBind->currentText(), Cell(row, 2));
  EXPECT_EQ(w->lblComboType->text(), "Select an action:");
}

TEST_F(KeysTest, KeyboardMovesThroughRowsAndShowsEach) {
  // Makes row 1 current, so that one Down press has a known target, row 2.
  ClickKeyRow(1);
  w->lstKeyBindings->setFocus();
  QTest::keyClick(w->lstKeyBindings, Qt::Key_Down);
  EXPECT_EQ(Ks().SelectedKeyRow, 2);
  EXPECT_EQ(w->lblKeyToBind->text(), "Middle Mouse");
}

// Choosing each bind type shows its own editor, and the row and binding
// follow.
TEST_F(KeysTest, ChoosingABindTypeShowsItsEditor) {
  struct Case {
    int type;
    std::vector<bool> editors;  // action, hands, artifacts, message, slots, advanced, say
    QString bind1;
  };
  // The type number serves as the combo box index and as the BindType value, so one number drives
  // both checks.
  const std::vector<Case> cases = {
      {0, {false, false, false, false, false, false, false}, ""},
      {1, {true, false, false, false, false, true, false}, ""},
      {2, {false, true, false, false, false, false, false}, ""},
      {3, {false, false, false, false, true, false, false}, ""},
      {4, {false, false, false, true, false, false, true}, "Say"},
      {5, {false, false, true, false, false, false, false}, ""},
  };
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  // The cases run in order on one binding, so each change must also clear what the last one left:
  // type 4 puts "Say" in column 2, and type 5 then expects it empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Pick(w->cboBindType, c.type);
    EXPECT_EQ(Editors(), c.editors);
    EXPECT_EQ(static_cast<int>(Binding(row).BindType), c.type);
    EXPECT_EQ(Cell(row, 1), w->cboBindType->itemText(c.type));
    EXPECT_EQ(Cell(row, 2), c.bind1);
    EXPECT_FALSE(St().ConfigSaved);
  }
  // UseSpecifiedVelith shows only the first, empty slot button.
  Pick(w->cboBindType, 3);
  // The empty button is the target for the first drop. The second one appears once the first is
  // filled.
  EXPECT_FALSE(w->KeySlotButton(1)->hasPicture());
  EXPECT_FALSE(w->KeySlotButton(2)->isVisible());
}

TEST_F(KeysTest, EditsReachTheBindingAndTheRow) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  // Talk: TeamSay and a typed message.
  Pick(w->cboBindType, 4);
  // Clicks near the left edge, on the indicator. A radio button reacts only over its indicator and
  // caption, so the centre of a wide one could miss.
  QTest::mouseClick(w->optTalkTeamSay, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->optTalkTeamSay->height() / 2));
  // A Talk binding keeps the verb in Slots[0] and the message in Slots[1], shown in columns 2 and
  // 3.
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "TeamSay");
  EXPECT_EQ(Cell(row, 2), "TeamSay");
  QTest::keyClicks(w->txtTalkMessage, "Follow me");
  EXPECT_EQ(Trim(Binding(row).Slots[1].Command), "Follow me");
  EXPECT_EQ(Cell(row, 3), "Follow me");
  // SelectHand.
  Pick(w->cboBindType, 2);
  Pick(w->cboSelectHands, 3);
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "SelectHand 3");
  EXPECT_EQ(Cell(row, 2), "SelectHand 3");
  // Action typed, character by character.
  Pick(w->cboBindType, 1);
  // No Enter or focus change follows, so the binding has to follow each keystroke. Completing
  // "Jum" to a longer name would fail the checks.
  QTest::keyClicks(w->cboActionBind->lineEdit(), "Jum");
  EXPECT_EQ(Cell(row, 2), "Jum");
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "Jum");
  // Select an artifact.
  Pick(w->cboBindType, 5);
  const int fireball = w->cboArtifactList->findText("Fireball");
  ASSERT_GE(fireball, 0);
  Pick(w->cboArtifactList, fireball);
  // A Select binding stores its artifact in Slots[1], yet the name shows in column 2. A slot
  // binding stores its first artifact in Slots[0].
  EXPECT_EQ(Trim(Binding(row).Slots[1].Command), "VelithInvFireball");
  EXPECT_EQ(Trim(Binding(row).Slots[1].Param), "k_Fireball");
  EXPECT_EQ(Cell(row, 2), "Fireball");
}

TEST_F(KeysTest, MessageBoxRefusesThe129thCharacter) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  Pick(w->cboBindType, 4);
  const QString text(128, QLatin1Char('a'));
  QTest::keyClicks(w->txtTalkMessage, text);
  // The first 128 characters fill the box, so this one must vanish without replacing any of them.
  QTest::keyClicks(w->txtTalkMessage, "b");
  EXPECT_EQ(w->txtTalkMessage->text(), text);
  EXPECT_EQ(Cell(row, 3), text);
}

// A pasted text keeps everything but its line breaks: no value holds one.
TEST_F(KeysTest, PastedLineBreaksAreDropped) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  Pick(w->cboBindType, 4);
  // Written to an ini file with its breaks, this text would put a section header on a line of its
  // own. Both the CR LF pair and the lone LF must go, with no space in their place.
  QApplication::clipboard()->setText(QStringLiteral("Follow\r\n[Engine.Input]\nme"));
  w->txtTalkMessage->paste();
  EXPECT_EQ(w->txtTalkMessage->text(), QStringLiteral("Follow[Engine.Input]me"));
  EXPECT_EQ(Trim(Binding(row).Slots[1].Command), "Follow[Engine.Input]me");
  Pick(w->cboBindType, 1);
  QApplication::clipboard()->setText(QStringLiteral("Jump\nF1=Fire"));
  // The action box has a line edit of its own, so the same rule is checked there. Here the second
  // line would read as another key's entry.
  w->cboActionBind->lineEdit()->paste();
  EXPECT_EQ(w->cboActionBind->currentText(), QStringLiteral("JumpF1=Fire"));
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "JumpF1=Fire");
}

TEST_F(KeysTest, AdvancedCommandsSwapTheActionSetAndKeepTheBinding) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  Pick(w->cboBindType, 1);
  QTest::keyClicks(w->cboActionBind->lineEdit(), "Stat fps");
  // The typed text matches no entry of the ordinary set, hence no index.
  EXPECT_EQ(w->cboActionBind->currentIndex(), -1);
  const int ordinary = w->cboActionBind->count();
  QTest::mouseClick(w->chkAdvanced, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->chkAdvanced->height() / 2));
  EXPECT_TRUE(w->chkAdvanced->isChecked());
  EXPECT_GT(w->cboActionBind->count(), ordinary);
  // Swapping the entries must not lose the typed text. The larger set contains it, so the box now
  // also has a valid index.
  EXPECT_EQ(w->cboActionBind->currentText(), "Stat fps");
  EXPECT_GE(w->cboActionBind->currentIndex(), 0);
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "Stat fps");
}

TEST_F(KeysTest, DropOnAKeySlotFillsIt) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  Pick(w->cboBindType, 3);
  DragFromList(ArtifactRow("Heal"));
  DropOn(w->KeySlotButton(1));
  EXPECT_TRUE(w->KeySlotButton(1)->hasPicture());
  EXPECT_EQ(w->KeySlotButton(1)->toolTip(), "Heal");
  // A filled slot keeps the class name in Command and the image key in Param, while the cell and
  // tooltip show the plain name.
  EXPECT_EQ(Trim(Binding(row).Slots[0].Command), "VelithInvHeal");
  EXPECT_EQ(Trim(Binding(row).Slots[0].Param), "k_Heal");
  EXPECT_EQ(Cell(row, 2), "Heal");
  EXPECT_TRUE(w->KeySlotButton(2)->isVisible());
  // A drop on the filled first button inserts before it.
  DragFromList(ArtifactRow("Fireball"));
  DropOn(w->KeySlotButton(1));
  EXPECT_EQ(Cell(row, 2), "Fireball");
  EXPECT_EQ(Cell(row, 3), "Heal");
  // A click removes it again and the rest closes up.
  QTest::mouseClick(w->KeySlotButton(1), Qt::LeftButton);
  EXPECT_EQ(Cell(row, 2), "Heal");
  EXPECT_EQ(Cell(row, 3), "");
  EXPECT_EQ(w->KeySlotButton(1)->toolTip(), "Heal");
}

TEST_F(KeysTest, RightClickAppendsToTheSelectedKeyAndRefusesASixth) {
  const int row = KeyRow("Space");
  ClickKeyRow(row);
  Pick(w->cboBindType, 3);
  const char* const names[] = {"Heal", "Fork", "Shift", "Seeker", "Decay"};
  // With the Keys tab in front, a right click in the artifact list appends to the selected key
  // rather than to a hand.
  for (const char* name : names) ClickArtifact(ArtifactRow(name), Qt::RightButton);
  // Five slots fill columns 2 to 6, so i = 4 reads column 6.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Cell(row, 2 + i), names[i]);
  // Checked before the sixth click, so the message below can come only from that click.
  EXPECT_TRUE(prompter.Messages().empty());
  ClickArtifact(ArtifactRow("Minion"), Qt::RightButton);
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This row is already full, remove an artifact before trying to add with this operation."});
  EXPECT_EQ(Cell(row, 6), "Decay");
}

TEST_F(KeysTest, UseSpecifiedVelithRowShowsItsSlots) {
  const int row = KeyRow("Middle Mouse");
  ClickKeyRow(row);
  EXPECT_EQ(w->KeySlotButton(1)->toolTip(), Cell(row, 2));
  EXPECT_EQ(w->KeySlotButton(2)->toolTip(), Cell(row, 3));
  EXPECT_TRUE(w->KeySlotButton(1)->hasPicture());
  // Two artifacts are bound, so the third button shows as the empty next place and the fourth
  // stays hidden.
  EXPECT_TRUE(w->KeySlotButton(3)->isVisible());
  EXPECT_FALSE(w->KeySlotButton(3)->hasPicture());
  EXPECT_FALSE(w->KeySlotButton(4)->isVisible());
}

TEST_F(KeysTest, ResetKeysHidesThePanel) {
  ClickKeyRow(KeyRow("Space"));
  // Without this, the checks below would also pass if the panel had never been shown.
  ASSERT_TRUE(w->cboBindType->isVisible());
  w->mnuResetKeys->trigger();
  EXPECT_FALSE(w->cboBindType->isVisible());
  EXPECT_FALSE(w->lblKeyToBind->isVisible());
  EXPECT_FALSE(w->cboActionBind->isVisible());
}
