// Finding a key by pressing it: the key list takes the next key press, mouse
// button or wheel turn and selects that key's row, as a click would. The
// table from the toolkit's codes to the inputs and the finder's state are
// the core's (keys/KeyCodes.h, keys/KeyFinder.h); this only forwards events.
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWheelEvent>

#include "FrmMain.h"
#include "form/MainForm.h"

void frmMain::BuildFindKey() {
  mnuFindKey = new QAction(QStringLiteral("Find key by pressing it"), this);
  mnuFindKey->setObjectName(QStringLiteral("mnuFindKey"));
  mnuFindKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuFindKey->setShortcutContext(Qt::WindowShortcut);
  addAction(mnuFindKey);  // the key list's context menu gets it when the list is made
  connect(mnuFindKey, &QAction::triggered, this, [this] { StartFindKey(); });
  // Another tab ends the search.
  connect(tabMain, &QTabWidget::currentChanged, this, [this] { CancelFindKey(); });
}

void frmMain::StartFindKey() {
  if (tabMain->currentIndex() != 1 || rendering_ > 0) return;  // the Keys tab only
  finder_.Start(state().barHelpBar);
  Run([&] { core_->SetHelpText(std::string(vorna::KeyFinder::kHelpText)); });
  // The list takes the key to find. Taking the focus chooses no key: the
  // toolkit makes the first row current when none is, which would show Left
  // Mouse and leave it shown after Escape.
  QTreeWidgetItem* const current = lstKeyBindings->currentItem();
  QSignalBlocker quiet(lstKeyBindings);
  lstKeyBindings->setFocus(Qt::ShortcutFocusReason);
  if (lstKeyBindings->currentItem() != current) lstKeyBindings->setCurrentItem(current);
}

void frmMain::CancelFindKey() {
  if (!finder_.Active()) return;
  finder_.Cancel();
  Run([&] { core_->SetHelpText(finder_.HelpBefore()); });
}

void frmMain::EndFindKey(const vorna::KeyFinder::Outcome& outcome) {
  if (!outcome.ended) return;
  Run([&] {
    core_->SetHelpText(finder_.HelpBefore());
    if (outcome.row > 0) core_->keys().ShowKeyBinding(outcome.row);
  });
  if (outcome.row > 0) lstKeyBindings->scrollToItem(lstKeyBindings->topLevelItem(outcome.row - 1));
}

bool frmMain::FindKeyEvent(QObject* watched, QEvent* event) {
  if (lstKeyBindings == nullptr) return false;  // the Keys tab is not made yet
  QWidget* viewport = lstKeyBindings->viewport();
  if (watched != lstKeyBindings && watched != viewport) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Every key, Ctrl+F and the menu keys included, is the one to find.
      if (!finder_.Active()) return false;
      event->accept();
      return true;
    case QEvent::KeyPress: {
      if (!finder_.Active() || watched != lstKeyBindings) return false;
      const auto* key = static_cast<QKeyEvent*>(event);
      EndFindKey(finder_.Key(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0));
      return true;
    }
    case QEvent::FocusOut: {
      // Clicking or tabbing elsewhere ends the search; a menu or another
      // window taking the focus for a moment does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (watched == lstKeyBindings &&
          (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        CancelFindKey();
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (!finder_.Active() || watched != viewport) return false;
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      const vorna::KeyFinder::Outcome outcome = finder_.MouseButton(static_cast<int>(button));
      swallowRelease_ = true;
      swallowContextMenu_ = outcome.ended && button == Qt::RightButton;
      EndFindKey(outcome);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!swallowRelease_ || watched != viewport) return false;
      swallowRelease_ = false;
      return true;
    case QEvent::ContextMenu:
      if (finder_.Active()) return true;
      if (!swallowContextMenu_) return false;
      swallowContextMenu_ = false;
      return true;
    case QEvent::Wheel: {
      if (!finder_.Active() || watched != viewport) return false;
      EndFindKey(finder_.Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y()));
      return true;
    }
    default:
      return false;
  }
}
