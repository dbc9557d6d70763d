#include "ArtifactListWidget.h"

#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

namespace vorna::ui {

ArtifactListWidget::ArtifactListWidget(QWidget* parent) : QListWidget(parent) {
  setViewMode(QListView::IconMode);
  setIconSize(QSize(64, 64));
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Static movement would switch dragging off; Snap keeps it, and the drag
  // mode keeps the items from being dropped back onto the list.
  setMovement(QListView::Snap);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setAcceptDrops(false);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

QMimeData* ArtifactListWidget::SelectedItemMimeData() const {
  const QList<QListWidgetItem*> items = selectedItems();
  if (items.isEmpty()) return nullptr;
  return mimeData(items);
}

void ArtifactListWidget::startDrag(Qt::DropActions supportedActions) {
  QListWidgetItem* item = currentItem();
  if (item == nullptr || !item->isSelected()) {
    const QList<QListWidgetItem*> items = selectedItems();
    item = items.isEmpty() ? nullptr : items.front();
  }
  if (item == nullptr) return;
  if (beforeDrag && !beforeDrag()) return;
  QMimeData* data = mimeData({item});
  if (data == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const QPixmap picture = item->icon().pixmap(iconSize());
  if (!picture.isNull()) {
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
  }
  drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions, Qt::CopyAction);
}

void ArtifactListWidget::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  emit mouseReleased(event->button());
}

void ArtifactListWidget::mousePressEvent(QMouseEvent* event) {
  // A press on the empty background keeps the selected item: the list always
  // has one while it has items.
  if (itemAt(event->position().toPoint()) == nullptr) {
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
  if (QListWidgetItem* item = itemAt(event->position().toPoint())) emit itemPressedAt(row(item));
}

void ArtifactListWidget::keyPressEvent(QKeyEvent* event) {
  // From the keyboard, Enter, Insert or the menu key adds the selected
  // artifact as a right click does.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
    case Qt::Key_Menu:
      event->accept();
      emit mouseReleased(Qt::RightButton);
      return;
    default:
      break;
  }
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before && currentRow() >= 0) emit itemChosenByKey(currentRow());
}

void ArtifactListWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::LeftButton) emit pointerMoved();
  QListWidget::mouseMoveEvent(event);
}

}  // namespace vorna::ui

namespace vorna::ui {

bool ArtifactListWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolTipFor) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QListWidgetItem* item = itemAt(help->pos());
    if (item == nullptr) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    QToolTip::showText(help->globalPos(), toolTipFor(row(item)), viewport(), visualItemRect(item));
    return true;
  }
  return QListWidget::viewportEvent(event);
}

}  // namespace vorna::ui
