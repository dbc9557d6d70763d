#include "ArtifactListWidget.h"

#include <QDrag>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace vorna::ui {
namespace {

// What the size of an item in the list depends on.
struct ItemSizeKey {
  QString text;
  QFont font;
  QSize cell, picture;
  int features, alignment, picturePosition, pictureAlignment, elide, check;
  bool hasPicture;
  const void* style;
  bool operator==(const ItemSizeKey&) const = default;
};

size_t qHash(const ItemSizeKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.font, k.cell.width(), k.cell.height(), k.picture.width(), k.picture.height(),
                    k.features, k.alignment, k.picturePosition, k.pictureAlignment, k.elide, k.check, k.hasPicture,
                    k.style);
}

// The standard delegate, which remembers the size each item's text and
// picture take: the list lays its items out again whenever its width changes
// (a scroll bar coming or going), and measuring every caption anew each time
// would make a long catalogue slow to show. A remembered size is the one the
// style gave for the very same text, font, cell and picture.
class RememberedSizeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // An item that names its own size has it.
    if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const ItemSizeKey key{opt.text,
                          opt.font,
                          opt.rect.size(),
                          opt.decorationSize,
                          int(opt.features),
                          int(opt.displayAlignment),
                          int(opt.decorationPosition),
                          int(opt.decorationAlignment),
                          int(opt.textElideMode),
                          int(opt.checkState),
                          !opt.icon.isNull(),
                          opt.widget != nullptr ? opt.widget->style() : nullptr};
    if (auto it = sizes_.constFind(key); it != sizes_.constEnd()) return *it;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(key, size);
    return size;
  }

 private:
  mutable QHash<ItemSizeKey, QSize> sizes_;
};

}  // namespace

ArtifactListWidget::ArtifactListWidget(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new RememberedSizeDelegate(this));
  // A long catalogue is laid out a batch of items at a time: the first batch
  // before the window is first drawn, the rest right after, while the
  // program waits for the user.
  setLayoutMode(QListView::Batched);
  setBatchSize(kItemsLaidOutAtOnce);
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
