// Finding a key by pressing it: real key, mouse and wheel events sent to the
// key list select the key's row as a click would, and nothing else changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include "VornaWindowFixture.h"
#include "form/MainForm.h"
#include "keys/KeyCodes.h"
#include "keys/KeyFinder.h"
#include "model/KeyTable.h"

// The core holds the toolkit's codes as plain numbers: each must be the
// toolkit's own.
#define VORNA_QT_KEY(name, value) static_assert(Qt::name == (value), #name);
#define VORNA_QT_BUTTON(name, value) static_assert(Qt::name == (value), #name);
#include "keys/QtKeyCodes.def"
#undef VORNA_QT_KEY
#undef VORNA_QT_BUTTON

namespace {

const QString kPrompt = QString::fromUtf8(vorna::KeyFinder::kHelpText.data(),
                                          static_cast<qsizetype>(vorna::KeyFinder::kHelpText.size()));

class FindKeyTest : public VornaWindowTest {
 protected:
  void SetUp() override {
    VornaWindowTest::SetUp();
    WriteSettings(game);
    Open();
    w->tabMain->setCurrentIndex(1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    userIni_ = tmp.Read("game/System/User.ini");
    keys_ = Ks().Keys;
  }
  QWidget* Viewport() const { return w->lstKeyBindings->viewport(); }
  QPoint RowPoint(int row) const {
    QTreeWidgetItem* item = w->lstKeyBindings->topLevelItem(row - 1);
    w->lstKeyBindings->scrollToItem(item);
    return w->lstKeyBindings->visualItemRect(item).center();
  }
  void StartFinding() {
    w->mnuFindKey->trigger();
    ASSERT_EQ(w->HelpText(), kPrompt);
  }
  // A key as the platform delivers it to the focused list: the shortcut
  // check first (which the search must claim), then press and release.
  void SendKey(int code, Qt::KeyboardModifiers mods, const char* what) {
    QKeyEvent over(QEvent::ShortcutOverride, code, mods);
    over.ignore();
    QApplication::sendEvent(w->lstKeyBindings, &over);
    EXPECT_TRUE(over.isAccepted()) << what;
    QKeyEvent press(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(w->lstKeyBindings, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods);
    QApplication::sendEvent(w->lstKeyBindings, &release);
  }
  void SendWheel(int delta) {
    const QPointF at(Viewport()->rect().center());
    QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
  }
  // The found key is selected, shown in the panel and scrolled into view.
  void ExpectShown(int row, const char* what) {
    ASSERT_GT(row, 0) << what;
    EXPECT_EQ(Ks().SelectedKeyRow, row) << what;
    QTreeWidgetItem* item = w->lstKeyBindings->topLevelItem(row - 1);
    EXPECT_EQ(w->lstKeyBindings->currentItem(), item) << what;
    EXPECT_TRUE(item->isSelected()) << what;
    EXPECT_TRUE(w->lblKeyToBind->isVisible()) << what;
    EXPECT_EQ(w->lblKeyToBind->text(), item->text(0)) << what;
    // Scrolled into view: the whole row from top to bottom (a font wider than
    // the columns may leave part of the row to the side).
    const QRect shown = w->lstKeyBindings->visualItemRect(item);
    EXPECT_TRUE(shown.top() >= 0 && shown.bottom() <= Viewport()->rect().bottom())
        << what << ": the row spans " << shown.top() << " to " << shown.bottom() << ", the list shows 0 to "
        << Viewport()->rect().bottom();
  }
  // Nothing written, no binding and no flag changed.
  void ExpectNothingChanged() {
    EXPECT_EQ(tmp.Read("game/System/User.ini"), userIni_);
    EXPECT_TRUE(Ks().Keys == keys_);
    EXPECT_TRUE(St().ConfigSaved);
    EXPECT_TRUE(St().ConfigExported);
    EXPECT_TRUE(prompter.shown.empty());
  }
  std::string userIni_;
  vorna::KeyBindingTable keys_;
};

TEST_F(FindKeyTest, CtrlFStartsAndTheNextKeyShowsItsRow) {
  ClickKeyRow(KeyRow("Space"));
  w->cboBindType->setFocus();
  const QString before = w->HelpText();
  QTest::keyClick(w->cboBindType, Qt::Key_F, Qt::ControlModifier);  // the shortcut, from anywhere on the tab
  EXPECT_EQ(w->HelpText(), kPrompt);
  EXPECT_TRUE(w->lstKeyBindings->hasFocus());
  // Moving the pointer over the list keeps the prompt.
  QTest::mouseMove(Viewport(), Viewport()->rect().center());
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Viewport()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Viewport(), &move);
  EXPECT_EQ(w->HelpText(), kPrompt);

  QTest::keyClick(w->lstKeyBindings, Qt::Key_F9);
  ExpectShown(KeyRow("F9"), "F9");
  EXPECT_EQ(w->HelpText(), before);
  ExpectNothingChanged();
  // The search is over: the next key is the list's own again.
  QTest::keyClick(w->lstKeyBindings, Qt::Key_F11);
  EXPECT_EQ(Ks().SelectedKeyRow, KeyRow("F9"));
}

TEST_F(FindKeyTest, EveryKeyOfTheTableFindsItsRow) {
  int checked = 0;
  for (const vorna::KeyCodeEntry& e : vorna::KeyCodeTable()) {
    if (e.code == vorna::qtcode::Key_Escape) continue;  // Escape ends the search (below)
    StartFinding();
    const Qt::KeyboardModifiers mods = e.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    const std::string what = std::string(e.ConfigKey) + (e.keypad ? " (keypad)" : "");
    SendKey(e.code, mods, what.c_str());
    ExpectShown(vorna::KeyRowOfConfigKey(e.ConfigKey), what.c_str());
    EXPECT_NE(w->HelpText(), kPrompt) << what;
    ++checked;
  }
  EXPECT_GT(checked, 120);
  ExpectNothingChanged();
}

TEST_F(FindKeyTest, MouseButtonsFindTheirRowsNotTheRowUnderThePointer) {
  struct Case {
    Qt::MouseButton button;
    const char* key;
  };
  const int clicked = KeyRow("Z");
  for (const Case& c : {Case{Qt::LeftButton, "Left Mouse"}, Case{Qt::MiddleButton, "Middle Mouse"},
                        Case{Qt::RightButton, "Right Mouse"}}) {
    ClickKeyRow(clicked);
    ASSERT_EQ(Ks().SelectedKeyRow, clicked);
    StartFinding();
    const QPoint at = RowPoint(clicked);
    QTest::mousePress(Viewport(), c.button, Qt::NoModifier, at);
    QTest::mouseRelease(Viewport(), c.button, Qt::NoModifier, at);
    ExpectShown(KeyRow(c.key), c.key);
  }
  ExpectNothingChanged();
}

TEST_F(FindKeyTest, TheRightButtonThatFindsOpensNoContextMenu) {
  StartFinding();
  const QPoint at = RowPoint(KeyRow("Space"));
  QTest::mousePress(Viewport(), Qt::RightButton, Qt::NoModifier, at);
  bool menuShown = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      menuShown = true;
      popup->close();
    }
  });
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
  QApplication::sendEvent(Viewport(), &menu);
  QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_FALSE(menuShown);
  ExpectShown(KeyRow("Right Mouse"), "Right Mouse");
}

TEST_F(FindKeyTest, TheWheelFindsItsTwoRowsWithoutScrolling) {
  StartFinding();
  SendWheel(-120);
  ExpectShown(KeyRow("Mouse Wheel Down"), "wheel towards the user");
  // With the row in the middle of the view, the turn itself scrolls nothing.
  w->lstKeyBindings->scrollToItem(w->lstKeyBindings->topLevelItem(KeyRow("Mouse Wheel Up") - 1),
                                  QAbstractItemView::PositionAtCenter);
  const int scrolled = w->lstKeyBindings->verticalScrollBar()->value();
  StartFinding();
  SendWheel(120);
  ExpectShown(KeyRow("Mouse Wheel Up"), "wheel away from the user");
  EXPECT_EQ(w->lstKeyBindings->verticalScrollBar()->value(), scrolled);
  ExpectNothingChanged();
}

TEST_F(FindKeyTest, EscapeEndsWithoutSelectingAnything) {
  const int shown = KeyRow("Space");
  ClickKeyRow(shown);
  const QString before = w->HelpText();
  StartFinding();
  QTest::keyClick(w->lstKeyBindings, Qt::Key_Escape);
  EXPECT_EQ(Ks().SelectedKeyRow, shown);
  EXPECT_EQ(w->HelpText(), before);
  // A side button while searching is no key: the search goes on.
  StartFinding();
  QTest::mouseClick(Viewport(), Qt::BackButton, Qt::NoModifier, RowPoint(KeyRow("Tab")));
  EXPECT_EQ(w->HelpText(), kPrompt);
  EXPECT_EQ(Ks().SelectedKeyRow, shown);
  QTest::keyClick(w->lstKeyBindings, Qt::Key_Escape);
  // Over: keys and the wheel are the list's own again.
  QTest::keyClick(w->lstKeyBindings, Qt::Key_F9);
  SendWheel(120);
  EXPECT_EQ(Ks().SelectedKeyRow, shown);
  ExpectNothingChanged();
}

// What a search must leave as it found it: the selected row (in the core and
// in the list), the list's current row and the panel that shows the key.
struct Selection {
  int core = 0;
  QTreeWidgetItem* current = nullptr;
  QList<QTreeWidgetItem*> selected;
  bool panelShown = false;
  QString keyShown;
  int bindType = -1;
  bool operator==(const Selection&) const = default;
};

TEST_F(FindKeyTest, CtrlFAndEscapeLeaveTheSelectionAsItWasAndAFindStillSelects) {
  auto now = [&] {
    return Selection{Ks().SelectedKeyRow,          w->lstKeyBindings->currentItem(),
                     w->lstKeyBindings->selectedItems(), w->lblKeyToBind->isVisible(),
                     w->lblKeyToBind->text(),     w->cboBindType->isVisible() ? w->cboBindType->currentIndex() : -1};
  };
  // Ctrl+F as a keyboard user gives it: from the Keys tab's caption.
  auto ctrlF = [&] {
    w->tabMain->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(w->HelpText(), kPrompt);
    // The keys go to the list, which keeps its name for a screen reader.
    EXPECT_TRUE(w->lstKeyBindings->hasFocus());
    EXPECT_EQ(w->lstKeyBindings->accessibleName(), "Key Bindings");
  };
  struct Case {
    const char* selected;  // the key shown before the search; null: none
    const char* found;     // the key pressed to find its row
    Qt::Key code;
  };
  // No key first: the window opens with none.
  for (const Case& c : {Case{nullptr, "F9", Qt::Key_F9}, Case{"Space", "Tab", Qt::Key_Tab}}) {
    const std::string what = c.selected != nullptr ? c.selected : "no key";
    if (c.selected != nullptr) ClickKeyRow(KeyRow(c.selected));
    const Selection before = now();
    ASSERT_EQ(before.core, c.selected != nullptr ? KeyRow(c.selected) : 0) << what;
    ASSERT_EQ(before.panelShown, c.selected != nullptr) << what;
    const QString help = w->HelpText();

    ctrlF();
    EXPECT_TRUE(now() == before) << what << ": starting a search showed row " << Ks().SelectedKeyRow;
    QTest::keyClick(w->lstKeyBindings, Qt::Key_Escape);
    EXPECT_TRUE(now() == before) << what << ": Escape left row " << Ks().SelectedKeyRow << " shown";
    EXPECT_EQ(w->HelpText(), help) << what;
    EXPECT_TRUE(w->lstKeyBindings->hasFocus()) << what;
    // The keyboard walks the list from there as before.
    if (c.selected == nullptr) {
      QTest::keyClick(w->lstKeyBindings, Qt::Key_Down);
      ExpectShown(1, "Down after Escape");
    }

    // Pressing a key still finds and selects its row.
    ctrlF();
    SendKey(c.code, Qt::NoModifier, c.found);
    ExpectShown(KeyRow(c.found), c.found);
    EXPECT_EQ(w->HelpText(), help) << what;
  }
  ExpectNothingChanged();
}

TEST_F(FindKeyTest, TheContextMenuOffersItAndOnlyTheKeysTabStartsIt) {
  ASSERT_TRUE(w->lstKeyBindings->actions().contains(w->mnuFindKey));
  EXPECT_EQ(w->lstKeyBindings->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(w->mnuFindKey->text(), "Find key by pressing it");
  EXPECT_EQ(w->mnuFindKey->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  // Another tab ends a search, and there Ctrl+F starts none.
  StartFinding();
  w->tabMain->setCurrentIndex(0);
  EXPECT_NE(w->HelpText(), kPrompt);
  QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_NE(w->HelpText(), kPrompt);
  w->tabMain->setCurrentIndex(1);
  // Clicking another control ends it too (the panel's drop-down shows once
  // a key is shown; a search alone shows none).
  ClickKeyRow(KeyRow("Space"));
  ASSERT_TRUE(w->cboBindType->isVisible());
  StartFinding();
  w->cboBindType->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(w->cboBindType->hasFocus());
  EXPECT_NE(w->HelpText(), kPrompt);
  QTest::keyClick(w->lstKeyBindings, Qt::Key_F9);
  EXPECT_NE(Ks().SelectedKeyRow, KeyRow("F9"));
  ExpectNothingChanged();
}

}  // namespace
