// Work the window leaves until it is needed, shown to give what doing it at
// once gives: a long catalogue's list laid out in batches, item sizes
// remembered, Images/Other.bmp read once while it does not change, the key
// list's header measured when its tab first shows.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "ArtifactListWidget.h"
#include "ArtifactPictures.h"
#include "ArtworkLibrary.h"
#include "FixedText.h"
#include "VornaWindowFixture.h"
#include "catalogue/ArtifactViews.h"

namespace fs = std::filesystem;

namespace {

// Every item's place in the list, scrolled to the top.
std::vector<QRect> ItemRects(vorna::ui::ArtifactListWidget* list) {
  list->scrollToTop();
  std::vector<QRect> rects;
  for (int i = 0; i < list->count(); ++i) rects.push_back(list->ItemRect(i));
  return rects;
}

}  // namespace

// Three and a half batches of artifacts a user added: after the first paint
// and the idle steps that follow, every item stands where a layout of the
// whole list at once, measured afresh by the plain delegate, puts it.
TEST_F(VornaWindowTest, ALongCatalogueEndsUpLaidOutAsAllAtOnce) {
  const int added = vorna::ui::ArtifactListWidget::kItemsLaidOutAtOnce * 7 / 2;
  {
    std::ofstream catalogue(prog + "Artifact.dat", std::ios::binary | std::ios::app);
    for (int n = 0; n < added; ++n) {
      // Names of different lengths, some wrapping onto a second line.
      const std::string show = n % 3 == 0 ? "Veil " + std::to_string(n) : "Long Winding Ward " + std::to_string(n);
      catalogue << qen::PadField("VelithInvAdded" + std::to_string(n), 30) << qen::PadField(show, 30)
                << qen::PadField("k_Added" + std::to_string(n), 30);
    }
  }
  WriteSettings(game);
  Open();
  vorna::ui::ArtifactListWidget* list = w->lstArtifactList;
  ASSERT_GT(list->count(), added);
  const int last = list->count() - 1;
  QElapsedTimer waited;
  waited.start();
  // The batches after the first are laid out when the program is idle.
  while (list->ItemRect(last).isEmpty() && waited.elapsed() < 5000) QApplication::processEvents();
  QApplication::processEvents();
  const std::vector<QRect> batched = ItemRects(list);

  list->setItemDelegate(new QStyledItemDelegate(list));
  list->setLayoutMode(QListView::SinglePass);
  list->doItemsLayout();
  const std::vector<QRect> whole = ItemRects(list);
  ASSERT_EQ(batched.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    ASSERT_FALSE(whole[i].isEmpty()) << i;
    EXPECT_EQ(batched[i], whole[i]) << "item " << i << " " << list->ItemText(int(i)).toStdString();
  }
}

namespace {

void WriteBitmap(const std::string& path, QRgb colour, const fs::file_time_type& stamp) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(0xFFC0C0C0);
  for (int y = 8; y < 56; ++y)
    for (int x = 8; x < 56; ++x) image.setPixel(x, y, colour);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  fs::last_write_time(path, stamp);
}

QImage Shown(const QIcon& icon) { return icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

// Keys without a drawing share one reading of Images/Other.bmp; a key first
// drawn after the file changed shows the new file, a key drawn before keeps
// what it showed, as when every key read the file for itself.
TEST(ArtifactPicturesOfOther, ShowTheFileAsItIsWhenTheirKeyIsFirstDrawn) {
  qen::test::TempDir dir;
  const std::string other = dir.File("Other.bmp");
  const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
  WriteBitmap(other, qRgb(200, 0, 0), then);
  vorna::ui::ArtifactPictures pictures(QString::fromStdString(other));
  const vorna::ArtifactImage first{"k_First", "VelithInvFirst", -1};
  const vorna::ArtifactImage second{"k_Second", "VelithInvSecond", -1};
  const vorna::ArtifactImage third{"k_Third", "VelithInvThird", -1};

  const QImage red = Shown(pictures.PictureFor(first));
  EXPECT_EQ(red.pixel(32, 32), qRgb(200, 0, 0));
  EXPECT_EQ(qAlpha(red.pixel(0, 0)), 0) << "the grey is transparent";
  EXPECT_EQ(Shown(pictures.PictureFor(second)), red) << "the unchanged file";

  WriteBitmap(other, qRgb(0, 0, 200), then + std::chrono::minutes(1));
  EXPECT_EQ(Shown(pictures.PictureFor(third)).pixel(32, 32), qRgb(0, 0, 200));
  EXPECT_EQ(Shown(pictures.PictureFor(first)), red) << "a picture once drawn stays";

  fs::remove(other);
  const vorna::ArtifactImage fourth{"k_Fourth", "VelithInvFourth", -1};
  EXPECT_EQ(Shown(pictures.PictureFor(fourth)),
            vorna::ui::PlaceholderPicture().toImage().convertToFormat(QImage::Format_ARGB32))
      << "a missing file gives the placeholder";
}

// The Keys tab's controls are made when the tab is first chosen. Then the
// list holds every key as the core has it, with its header above the rows;
// the panel shows as the core has it; and the keyboard meets the controls
// right after the tab bar and goes on to the artifact list, as when they
// were made with the window.
TEST_F(VornaWindowTest, TheKeysTabIsWholeWhenFirstChosen) {
  Open();
  w->tabMain->setCurrentIndex(1);
  QApplication::processEvents();
  QTreeWidget* list = w->lstKeyBindings;
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(Ks().lstKeyBindings.size()));
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    const vorna::KeyRow& row = Ks().lstKeyBindings[static_cast<std::size_t>(r)];
    ASSERT_EQ(list->topLevelItem(r)->text(0).toStdString(), row.Text) << r;
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list->topLevelItem(r)->text(c + 1).toStdString(), row.Cells[c]) << r;
  }
  QHeaderView* header = list->header();
  ASSERT_TRUE(header->isVisible());
  EXPECT_EQ(header->height(), header->sizeHint().height());
  EXPECT_EQ(list->viewport()->geometry().top(), header->geometry().bottom() + 1);
  for (int c = 0; c < list->columnCount(); ++c) EXPECT_EQ(header->sectionSize(c), list->columnWidth(c)) << c;
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Key"));
  EXPECT_EQ(list->accessibleName(), QStringLiteral("Key Bindings"));

  // A key chosen after the tab was made shows in the panel.
  ClickKeyRow(KeyRow("Middle Mouse"));
  EXPECT_TRUE(w->cboBindType->isVisible());
  EXPECT_EQ(w->cboBindType->currentText().toStdString(),
            Ks().Panel.cboBindType.Entries[static_cast<std::size_t>(Ks().Panel.cboBindType.ListIndex)]);
  EXPECT_EQ(w->lblKeyToBind->text(), QStringLiteral("Middle Mouse"));

  // The keyboard: every control that takes Tab and shows, in the chain's order.
  auto tabStops = [this] {
    std::vector<QWidget*> stops;
    QWidget* start = w->tabMain->tabBar();
    for (QWidget* next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain())
      if (next->isVisible() && (next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled()) stops.push_back(next);
    return stops;
  };
  const std::vector<QWidget*> stops = tabStops();
  ASSERT_GE(stops.size(), 3u);
  EXPECT_EQ(stops[0], list) << stops[0]->objectName().toStdString();
  std::size_t after = 0;
  while (after < stops.size() && w->fraKeyBindings->isAncestorOf(stops[after])) ++after;
  ASSERT_GE(after, 2u);
  EXPECT_EQ(stops[1], w->cboBindType) << "the panel's controls follow the list";
  ASSERT_LT(after, stops.size());
  EXPECT_EQ(stops[after], w->lstArtifactList) << stops[after]->objectName().toStdString();
}

// The drawings are unpacked ahead of the list's first paint: every item whose
// key has a built-in drawing shows exactly that drawing, pixel for pixel, and
// every other item shows Images/Other.bmp.
TEST_F(VornaWindowTest, ListItemsShowTheirBuiltInDrawings) {
  Open();
  vorna::ui::ArtifactListWidget* list = w->lstArtifactList;
  const QStringList builtIn = vorna::ui::BuiltInArtifactKeys();
  const QImage other = vorna::ui::LoadMaskedBitmap(QString::fromStdString(prog + "Images/Other.bmp"))
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(other.isNull());
  int drawn = 0, others = 0;
  ASSERT_EQ(list->count(), static_cast<int>(Cs().lstArtifactList.size()));
  for (int row = 0; row < list->count(); ++row) {
    const QString key = QString::fromStdString(Cs().lstArtifactList[static_cast<std::size_t>(row)].Icon);
    const QImage shown = list->ItemPicture(row).pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    if (builtIn.contains(key)) {
      ++drawn;
      EXPECT_EQ(shown, vorna::ui::BuiltInArtifactPicture(key).toImage().convertToFormat(QImage::Format_ARGB32))
          << key.toStdString();
    } else {
      ++others;
      EXPECT_EQ(shown, other) << key.toStdString();
    }
  }
  EXPECT_GT(drawn, 20);
  EXPECT_GT(others, 0);
}

namespace {

// Counts the paint events an object receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The list gains its scroll bar as the window first shows (the shipped
// catalogue needs more rows than it shows); it is laid out for that at once,
// so the first frame draws it once, not a second time right after.
TEST_F(VornaWindowTest, TheListIsDrawnOnceWhenTheWindowFirstShows) {
  w = std::make_unique<frmMain>(&prompter, prog);
  PaintCounter counter;
  w->lstArtifactList->viewport()->installEventFilter(&counter);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  QElapsedTimer waited;
  waited.start();
  while (counter.paints == 0 && waited.elapsed() < 5000) QApplication::processEvents();
  // Whatever the first frame left to do, a delayed layout included.
  QTest::qWait(300);
  ASSERT_TRUE(w->lstArtifactList->verticalScrollBar()->isVisible());
  EXPECT_EQ(counter.paints, 1);
}
