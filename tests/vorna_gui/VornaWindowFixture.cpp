/*
 * Drives a real main window through start-up and user gestures. SetUp lays out a program folder
 * and a game copy in the temporary folder; a test may then write settings and calls Open, before
 * which w is null and the window helpers cannot be used. Lookups turn display text into rows, and
 * the click and drag helpers turn rows into viewport points for the events they send.
 */
#include "VornaWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "ArtifactListWidget.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "SlotButtonWidget.h"
#include "form/MainForm.h"

namespace fs = std::filesystem;

void VornaWindowTest::SetUp() {
  prog = tmp.path() + "prog" + qen::PathSeparator();
  game = tmp.path() + "game" + qen::PathSeparator();
  tmp.MakeDir("prog");
  qen::test::CopyTree(qen::test::SampleGameDir(), game);
  const fs::path assets(VORNA_ASSETS_DIR);
  ASSERT_TRUE(fs::exists(assets / "Artifact.dat")) << "build vorna_assets first";
  fs::copy_file(assets / "Artifact.dat", fs::path(prog) / "Artifact.dat");
  qen::test::CopyTree((assets / "Images").string(), prog + "Images");
}

void VornaWindowTest::TearDown() { w.reset(); }

void VornaWindowTest::WriteSettings(const std::string& gameFolder, bool mini) {
  tmp.Write("prog/VORNA.ini", "\"" + gameFolder + "\",\"" + (mini ? "1" : "0") + "\"\r\n");
}

frmMain& VornaWindowTest::Open() {
  // On a second call the new window is built before the old one is destroyed; reset w first if
  // they must not overlap.
  w = std::make_unique<frmMain>(&prompter, prog);
  w->show();
  QApplication::processEvents();
  return *w;
}

int VornaWindowTest::ArtifactRow(const QString& text) const {
  for (int i = 0; i < w->lstArtifactList->count(); ++i)
    if (w->lstArtifactList->ItemText(i) == text) return i;
  return -1;
}

int VornaWindowTest::KeyRow(const QString& text) const {
  // The rows are only there to search once the tab has been made.
  w->EnsureKeysTab();
  for (int i = 0; i < w->lstKeyBindings->topLevelItemCount(); ++i)
    if (w->lstKeyBindings->topLevelItem(i)->text(0) == text) return i + 1;
  return 0;
}

QPoint VornaWindowTest::ArtifactPoint(int row) const {
  // Scroll first: the rectangle is in viewport coordinates and changes with the scroll position.
  w->lstArtifactList->ScrollToRow(row);
  return w->lstArtifactList->ItemRect(row).center();
}

void VornaWindowTest::DragFromList(int row) {
  QWidget* viewport = w->lstArtifactList->viewport();
  const QPoint at = ArtifactPoint(row);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
  // Each step alone exceeds the drag threshold: with a distance of 10 the moves land 14 and 28
  // pixels right of the press.
  const int step = QApplication::startDragDistance() + 4;
  for (int i = 1; i <= 2; ++i) {
    const QPoint p = at + QPoint(step * i, 0);
    QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  // The drag has ended (offscreen it returns at once); the button goes up.
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at + QPoint(2 * step, 0));
}

void VornaWindowTest::DropOn(vorna::ui::SlotButtonWidget* button) {
  // Carries the selected item, so select a row first. The events only borrow the data, which must
  // outlive both of them.
  std::unique_ptr<QMimeData> data(w->lstArtifactList->SelectedItemMimeData());
  ASSERT_NE(data, nullptr);
  const QPoint at = button->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &enter);
  ASSERT_TRUE(enter.isAccepted()) << "the slot button refused the drag";
  QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &drop);
  ASSERT_TRUE(drop.isAccepted());
}

void VornaWindowTest::ClickArtifact(int row, Qt::MouseButton button) {
  QTest::mouseClick(w->lstArtifactList->viewport(), button, Qt::NoModifier, ArtifactPoint(row));
}

void VornaWindowTest::ClickKeyRow(int row) {
  w->EnsureKeysTab();
  // Undoes the 1-based numbering of KeyRow; its 0 for "not found" must not be passed here.
  QTreeWidgetItem* item = w->lstKeyBindings->topLevelItem(row - 1);
  w->lstKeyBindings->scrollToItem(item);
  const QPoint at = w->lstKeyBindings->visualItemRect(item).center();
  QTest::mouseClick(w->lstKeyBindings->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void VornaWindowTest::Pick(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  // Setting the index from code does not emit activated, which Qt keeps for user choices.
  emit combo->activated(index);
}

std::string VornaWindowTest::Trim(const std::string& s) const { return qen::TrimBlanks(s); }
