// Where an artifact is used: the artifact list's tooltip and the line below
// the description follow drops, removals and bindings at once.
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "ArtifactListWidget.h"
#include "SlotButtonWidget.h"
#include "VornaWindowFixture.h"
#include "form/MainForm.h"

namespace {

class ArtifactUsageWindowTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
  }
  // The tooltip the list shows when the pointer rests on an item.
  QString ToolTipOf(int row) {
    QWidget* viewport = w->lstArtifactList->viewport();
    const QPoint at = ArtifactPoint(row);
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  int Count(int hand) const { return Hs().NextFreeSlot[static_cast<std::size_t>(hand)] - 1; }
};

TEST_F(ArtifactUsageWindowTest, ShowsWhereTheSampleGameUsesAnArtifact) {
  // Fireball: first in hand 1, twice on R, first on Middle Mouse.
  const QString tip = ToolTipOf(ArtifactRow("Fireball"));
  EXPECT_TRUE(tip.startsWith("Fireball\nHand 1 slot 1")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("Middle Mouse (slot 1)")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("R (slots 1, 2)")) << tip.toStdString();
  EXPECT_EQ(ToolTipOf(ArtifactRow("Disguise")), "Disguise\nNot used yet");
}

TEST_F(ArtifactUsageWindowTest, TheUsageLineIsTheLowestLineOfTheDescriptionsOwnBox) {
  // The description keeps its place and size (120,600; 11295 x 975 twips);
  // the usage line lies inside it, along its bottom, below the description's
  // text area.
  QLabel* description = w->lblArtifactDescription;
  EXPECT_EQ(description->pos(), QPoint(120 / 15, 600 / 15));
  EXPECT_EQ(description->width(), 11295 / 15);
  EXPECT_GE(description->height(), 975 / 15);
  QLabel* usage = w->lblArtifactUsage;
  EXPECT_EQ(usage->parentWidget(), description);
  EXPECT_EQ(usage->geometry().bottom(), description->rect().bottom());
  EXPECT_EQ(usage->width(), description->width());
  EXPECT_GE(usage->height(), usage->fontMetrics().height());
  EXPECT_LT(description->contentsRect().bottom(), usage->y());
}

TEST_F(ArtifactUsageWindowTest, FollowsADropAndARemovalAtOnce) {
  const int row = ArtifactRow("Disguise");
  ASSERT_GE(row, 0);
  const int hand = 6;
  w->tabHands->setCurrentIndex(hand - 1);
  const int slot = Count(hand) + 1;
  ASSERT_LE(slot, 10);

  DragFromList(row);
  DropOn(w->HandButton(hand, slot));
  const QString used = QStringLiteral("Hand %1 slot %2").arg(hand).arg(slot);
  EXPECT_EQ(ToolTipOf(row), "Disguise\n" + used);
  // The dragged artifact is the one described; its usage line follows too.
  EXPECT_EQ(w->lblArtifactTitle->text(), "Disguise");
  EXPECT_EQ(w->lblArtifactUsage->text(), used);
  EXPECT_TRUE(w->lblArtifactUsage->isVisible());

  QTest::mouseClick(w->HandButton(hand, slot), Qt::LeftButton);
  EXPECT_EQ(ToolTipOf(row), "Disguise\nNot used yet");
  EXPECT_EQ(w->lblArtifactUsage->text(), "Not used yet");
}

TEST_F(ArtifactUsageWindowTest, FollowsAKeysArtifacts) {
  const int row = ArtifactRow("Disguise");
  w->tabMain->setCurrentIndex(1);
  ClickKeyRow(KeyRow("Space"));
  Pick(w->cboBindType, 3);  // UseSpecifiedVelith
  DragFromList(row);
  DropOn(w->KeySlotButton(1));
  EXPECT_EQ(ToolTipOf(row), "Disguise\nKey: Space (slot 1)");
  EXPECT_EQ(w->lblArtifactUsage->text(), "Key: Space (slot 1)");
  Pick(w->cboBindType, 0);  // None
  EXPECT_EQ(w->lblArtifactUsage->text(), "Not used yet");
}

}  // namespace
