// The hand editor's wiring: a drag from the artifact list dropped on a hand
// button, the right-click append, the click that removes, and the help bar.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include "ArtifactListWidget.h"
#include "SlotButtonWidget.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"

using vorna::ui::SlotButtonWidget;

class HandsTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
  }
  int Count(int hand) const { return Hs().NextFreeSlot[static_cast<std::size_t>(hand)] - 1; }
  std::string ClassAt(int hand, int slot) const { return Trim(Hs().Hands[hand - 1][slot - 1].Class_Name); }
  void ShowHand(int hand) {
    w->tabHands->setCurrentIndex(hand - 1);
    QApplication::processEvents();
  }
};

TEST_F(HandsTest, DragFromTheListDroppedOnTheEmptyButtonFillsThatSlot) {
  ShowHand(3);
  const int before = Count(3);
  ASSERT_LT(before, 10);
  const int row = ArtifactRow("Fork");
  ASSERT_GE(row, 0);
  DragFromList(row);
  ASSERT_TRUE(Cs().DraggedArtifact.has_value());
  EXPECT_EQ(Cs().DraggedArtifact->Text, "Fork");

  SlotButtonWidget* target = w->HandButton(3, before + 1);
  ASSERT_TRUE(target->isVisible());
  DropOn(target);
  EXPECT_EQ(ClassAt(3, before + 1), "VelithInvFork");
  EXPECT_EQ(Count(3), before + 1);
  EXPECT_TRUE(target->hasPicture());
  EXPECT_EQ(target->toolTip(), "Fork");
  EXPECT_EQ(target->tag(), "VelithInvFork");
  // The next button is the new empty target.
  EXPECT_TRUE(w->HandButton(3, before + 2)->isVisible());
  EXPECT_FALSE(w->HandButton(3, before + 2)->hasPicture());
  EXPECT_FALSE(St().ConfigSaved);
  EXPECT_FALSE(St().ConfigExported);
}

TEST_F(HandsTest, DropOnAFilledButtonInsertsBeforeIt) {
  ShowHand(1);
  const std::string first = ClassAt(1, 1);
  const std::string second = ClassAt(1, 2);
  const int before = Count(1);
  DragFromList(ArtifactRow("Minion"));
  DropOn(w->HandButton(1, 2));
  EXPECT_EQ(ClassAt(1, 1), first);
  EXPECT_EQ(ClassAt(1, 2), "VelithInvMinion");
  EXPECT_EQ(ClassAt(1, 3), second);
  EXPECT_EQ(Count(1), before + 1);
  EXPECT_EQ(w->HandButton(1, 3)->tag().toStdString(), second);
}

TEST_F(HandsTest, DroppingAnArtifactTheHandHoldsIsRefusedWithAMessage) {
  ShowHand(1);
  const int before = Count(1);
  DragFromList(ArtifactRow(w->HandButton(1, 1)->toolTip()));
  DropOn(w->HandButton(1, before + 1));
  EXPECT_EQ(prompter.Messages(),
            std::vector<std::string>{"This artifact is already in this hand or there is an invalid placement!"});
  EXPECT_EQ(Count(1), before);
}

TEST_F(HandsTest, RightClickAppendsTheClickedArtifactToTheShownHand) {
  const int hand = 4;
  ShowHand(hand);
  const int before = Count(hand);
  ASSERT_LT(before, 10);
  const int row = ArtifactRow("Guardian");
  ClickArtifact(row, Qt::RightButton);
  EXPECT_EQ(ClassAt(hand, before + 1), "VelithInvGuardian");
  EXPECT_EQ(w->HandButton(hand, before + 1)->toolTip(), "Guardian");
  EXPECT_EQ(Count(hand), before + 1);
  // The right-clicked item is the selected one and is described.
  EXPECT_EQ(w->lstArtifactList->currentRow(), row);
  EXPECT_EQ(w->lblArtifactTitle->text(), "Guardian");
  EXPECT_FALSE(St().ConfigSaved);
  // Other hands are untouched.
  EXPECT_EQ(ClassAt(1, 1), "VelithInvFireball");
}

TEST_F(HandsTest, EnterOnTheListAppendsLikeARightClick) {
  ShowHand(5);
  const int before = Count(5);
  ASSERT_LT(before, 10);
  ClickArtifact(ArtifactRow("Fork"), Qt::LeftButton);
  w->lstArtifactList->setFocus();
  QTest::keyClick(w->lstArtifactList, Qt::Key_Return);
  EXPECT_EQ(ClassAt(5, before + 1), "VelithInvFork");
}

TEST_F(HandsTest, LeftClickOnTheListMarksTheConfigurationChanged) {
  ASSERT_TRUE(St().ConfigSaved);
  ClickArtifact(1, Qt::LeftButton);
  EXPECT_FALSE(St().ConfigSaved);
  EXPECT_FALSE(St().ConfigExported);
  EXPECT_EQ(w->lblArtifactTitle->text(), w->lstArtifactList->ItemText(1));
}

TEST_F(HandsTest, ClickOnAFilledButtonRemovesItAndClosesUp) {
  ShowHand(1);
  const int before = Count(1);
  ASSERT_GE(before, 3);
  const std::string second = ClassAt(1, 2);
  const std::string third = ClassAt(1, 3);
  QTest::mouseClick(w->HandButton(1, 1), Qt::LeftButton);
  EXPECT_EQ(ClassAt(1, 1), second);
  EXPECT_EQ(ClassAt(1, 2), third);
  EXPECT_EQ(Count(1), before - 1);
  EXPECT_EQ(w->HandButton(1, 1)->tag().toStdString(), second);
  // The old empty button is hidden, the last filled one is the new target.
  EXPECT_FALSE(w->HandButton(1, before)->hasPicture());
  EXPECT_TRUE(w->HandButton(1, before)->isVisible());
  if (before < 10) {
    EXPECT_FALSE(w->HandButton(1, before + 1)->isVisible());
  }
}

TEST_F(HandsTest, SpaceOnAFocusedButtonRemovesLikeAClick) {
  ShowHand(1);
  const int before = Count(1);
  w->HandButton(1, 1)->setFocus();
  QTest::keyClick(w->HandButton(1, 1), Qt::Key_Space);
  EXPECT_EQ(Count(1), before - 1);
}

// Space removes the focused button's artifact: a keyboard user must see
// which button has the focus, filled or empty.
TEST_F(HandsTest, AButtonReachedByTheKeyboardShowsItHasTheFocus) {
  ShowHand(1);
  QApplication::setActiveWindow(w.get());
  for (SlotButtonWidget* button : {w->HandButton(1, 1), w->HandButton(1, Count(1) + 1)}) {
    ASSERT_TRUE(button->isVisible());
    // Tab from the widget before it in the focus chain.
    QWidget* previous = button->previousInFocusChain();
    while (previous != button && !(previous->isVisible() && previous->focusPolicy() & Qt::TabFocus))
      previous = previous->previousInFocusChain();
    previous->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QImage before = button->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), before) << button->toolTip().toStdString();
  }
}

TEST_F(HandsTest, PointerMovementSetsTheHelpTexts) {
  auto move = [](QWidget* target) {
    const QPoint p = target->rect().center();
    QMouseEvent e(QEvent::MouseMove, p, target->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  move(w->HandButton(1, 1));
  EXPECT_EQ(w->HelpText(),
            "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.");
  move(w->lstArtifactList->viewport());
  EXPECT_EQ(w->HelpText(),
            "Left click and drag to an empty slot to add this artifact. Right click to add to the last slot.");
  // The window's background empties the bar.
  move(w->centralWidget());
  EXPECT_EQ(w->HelpText(), "");
  move(w->HandButton(1, 2));
  move(w->fraArtifactDisplay);
  EXPECT_EQ(w->HelpText(), "");
}

// A hand's buttons are made when its page first shows; the page then shows
// the hand as edits made before it had buttons left it, and its buttons work
// and take their place in the keyboard's order like those made with the window.
TEST_F(HandsTest, AHandPageFirstShownAfterEditsShowsTheHandAsItIsNow) {
  const int hand = 5;
  ASSERT_EQ(w->cmdHand[hand - 1][0], nullptr) << "hand 5's buttons were made before its page showed";
  const int before = Count(hand);
  ASSERT_LT(before, 9);
  // What a drop on its empty button runs, with the drag begun on the list.
  DragFromList(ArtifactRow("Fork"));
  w->core().DropOnHandSlot(hand, before + 1);
  w->Render();
  ASSERT_EQ(ClassAt(hand, before + 1), "VelithInvFork");
  ASSERT_EQ(w->cmdHand[hand - 1][0], nullptr);

  ShowHand(hand);
  ASSERT_NE(w->cmdHand[hand - 1][0], nullptr);
  for (int slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(slot);
    const vorna::SlotButton& kept = Hs().cmdHand[hand][slot];
    SlotButtonWidget* shown = w->cmdHand[hand - 1][slot - 1];
    EXPECT_EQ(shown->tag().toStdString(), kept.Tag);
    EXPECT_EQ(shown->toolTip().toStdString(), kept.ToolTip);
    EXPECT_EQ(shown->hasPicture(), !kept.Picture.empty());
    EXPECT_EQ(shown->isVisible(), kept.Visible);
    EXPECT_EQ(shown->accessibleName(),
              QStringLiteral("Hand 5 slot %1, %2").arg(slot).arg(kept.Tag.empty() ? "empty" : shown->toolTip()));
  }
  EXPECT_EQ(w->HandButton(hand, before + 1)->tag(), "VelithInvFork");
  EXPECT_TRUE(w->HandButton(hand, before + 1)->hasPicture());
  EXPECT_TRUE(w->HandButton(hand, before + 2)->isVisible());
  EXPECT_FALSE(w->HandButton(hand, before + 2)->hasPicture());

  // The keyboard reaches them right after their page, in order.
  QWidget* previous = w->tabHands->widget(hand - 1);
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(previous->nextInFocusChain(), w->HandButton(hand, slot))
        << "before slot " << slot << ": " << previous->nextInFocusChain()->objectName().toStdString();
    previous = w->HandButton(hand, slot);
  }
  EXPECT_EQ(previous->nextInFocusChain(), w->tabHands->widget(hand))
      << previous->nextInFocusChain()->objectName().toStdString();

  // A click removes, the pointer sets the help text.
  QTest::mouseClick(w->HandButton(hand, before + 1), Qt::LeftButton);
  EXPECT_EQ(Count(hand), before);
  EXPECT_FALSE(w->HandButton(hand, before + 1)->hasPicture());
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->HandButton(hand, 1)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w->HandButton(hand, 1), &move);
  EXPECT_EQ(w->HelpText(),
            "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.");
}

// A button asked for before its page shows is made with the page, showing
// its slot.
TEST_F(HandsTest, AButtonAskedForBeforeItsPageShowsIsMadeWithItsSlot) {
  ASSERT_EQ(w->cmdHand[7][0], nullptr);
  SlotButtonWidget* first = w->HandButton(8, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag().toStdString(), Hs().cmdHand[8][1].Tag);
  EXPECT_EQ(first->hasPicture(), !Hs().cmdHand[8][1].Picture.empty());
  for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(w->cmdHand[7][slot - 1], nullptr);
  EXPECT_EQ(w->cmdHand[6][0], nullptr) << "only the page asked for is made";
}
