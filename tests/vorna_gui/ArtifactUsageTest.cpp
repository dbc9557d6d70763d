// Where an artifact is used: the artifact list's tooltip and the line below
// the description follow drops, removals and bindings at once.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ArtifactListWidget.h"
#include "GamePaths.h"
#include "ProfileFile.h"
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

// The pixels a widget draws itself (its children left out) on a clear
// background: where its text leaves ink.
QImage OwnInk(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

// The lowest row of an image holding ink; -1 when it has none.
int LowestInk(const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return y;
  return -1;
}

// The longest description the catalogue shows (511 characters), made of the
// given words.
std::string LongestDescription(std::initializer_list<std::string_view> words) {
  std::string text;
  for (std::size_t i = 0; text.size() < 511; ++i) {
    if (!text.empty()) text += ' ';
    text += *(words.begin() + i % words.size());
  }
  text.resize(511);
  if (text.back() == ' ') text.back() = '.';
  return text;
}

TEST_F(ArtifactUsageWindowTest, TheLongestDescriptionAndTheUsageLineStayReadableInTheSameBox) {
  QLabel* description = w->lblArtifactDescription;
  QLabel* usage = w->lblArtifactUsage;
  const QRect box = description->geometry();
  const QRect usageBox = usage->geometry();
  const QRect listBox = w->lstArtifactList->geometry();
  ASSERT_EQ(box, QRect(120 / 15, 600 / 15, 11295 / 15, 975 / 15));
  const int row = ArtifactRow("Disguise");
  ASSERT_GE(row, 0);
  const std::string file = game + "System" + qen::PathSeparator() + "velith.int";
  struct Case {
    const char* what;
    std::string text;  // empty: the sample game's own, which fits
  };
  const Case cases[] = {
      {"the sample's own", {}},
      {"long words", LongestDescription({"Incomprehensibilities", "counterrevolutionaries", "electroencephalographs",
                                         "transubstantiation"})},
      {"short words", LongestDescription({"a", "of", "I", "to", "be", "an", "at", "we"})},
      {"one unbroken word", std::string(511, 'W')},
  };
  for (const Case& c : cases) {
    if (!c.text.empty()) {
      ASSERT_TRUE(qen::WriteProfileString(file, "VelithInvDisguise", "Description", c.text));
    }
    ClickArtifact(row, Qt::LeftButton);
    const QString whole = QString::fromStdString(Cs().lblArtifactDescription);
    ASSERT_EQ(w->lblArtifactTitle->text(), "Disguise") << c.what;
    if (!c.text.empty()) {
      ASSERT_EQ(whole.size(), 511) << c.what;
    }
    EXPECT_EQ(description->text(), whole) << c.what;
    QApplication::processEvents();

    // The box and the usage line keep their places and sizes.
    EXPECT_EQ(description->geometry(), box) << c.what;
    EXPECT_EQ(usage->geometry(), usageBox) << c.what;
    EXPECT_EQ(w->lstArtifactList->geometry(), listBox) << c.what;
    // The description shows whole lines only, all above the usage line: the
    // lines that fit follow one another at the font's line spacing from the
    // top of the text area, and the last of them ends above the usage line.
    const QFontMetrics metrics = description->fontMetrics();
    const int textTop = description->contentsRect().top() + description->margin();
    const int lines = (usage->y() - textTop - metrics.height()) / metrics.lineSpacing() + 1;
    const int lastTop = textTop + (lines - 1) * metrics.lineSpacing();
    const int lowest = LowestInk(OwnInk(description));
    EXPECT_GE(lowest, 0) << c.what << ": no description drawn";
    EXPECT_LT(lowest, lastTop + metrics.height()) << c.what << ": a line shows cut across, against the usage line";
    EXPECT_LT(lowest, usage->y()) << c.what << ": the description runs under the usage line";
    EXPECT_EQ(usage->text(), "Not used yet") << c.what;
    EXPECT_TRUE(usage->isVisible()) << c.what;
    EXPECT_LE(usage->fontMetrics().height(), usage->height()) << c.what;

    // All of the description is there to read: in the box, or, when the
    // box cannot hold it, in its tooltip; a screen reader has it whole.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(description);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Artifact description") << c.what;
    EXPECT_EQ(accessible->text(QAccessible::Description), whole) << c.what;
    const QPoint at = description->contentsRect().center();
    QHelpEvent help(QEvent::ToolTip, at, description->mapToGlobal(at));
    QApplication::sendEvent(description, &help);
    // The box shows the text's start, in order; a cut one ends in an ellipsis.
    const QString shown = w->lblArtifactDescription->ShownLines().join(QString());
    if (c.text.empty()) {
      EXPECT_FALSE(w->lblArtifactDescription->IsCut()) << c.what;
      EXPECT_EQ(shown, whole) << c.what;
      EXPECT_FALSE(QToolTip::isVisible()) << c.what << ": a description that fits needs no tooltip";
    } else {
      EXPECT_TRUE(w->lblArtifactDescription->IsCut()) << c.what;
      // The font's ellipsis, or three points where it has none.
      const qsizetype ellipsis = shown.endsWith(QChar(0x2026)) ? 1 : shown.endsWith(QLatin1String("...")) ? 3 : 0;
      ASSERT_GT(ellipsis, 0) << c.what << ": " << shown.toStdString();
      EXPECT_TRUE(whole.startsWith(shown.chopped(ellipsis))) << c.what << ": " << shown.toStdString();
      EXPECT_GT(shown.size(), 100) << c.what;
      EXPECT_TRUE(QToolTip::isVisible()) << c.what;
      EXPECT_EQ(QToolTip::text(), whole) << c.what;
      // The box shows as much as it holds: its last line is used.
      EXPECT_GE(lowest, lastTop) << c.what << ": the box shows less than it holds";
    }
    QToolTip::hideText();
  }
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
