#include "ArtifactListWidget.h"

#include <QAbstractListModel>
#include <QDrag>
#include <QHash>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace vorna::ui {

// The items the list shows. Captions are made from the items when asked
// for, pictures when first asked for and then kept while the items stay.
class ArtifactListModel : public QAbstractListModel {
 public:
  explicit ArtifactListModel(ArtifactListWidget* list) : QAbstractListModel(list), list_(list) {}

  // Items equal to the ones shown change nothing (the selection stays).
  void Set(const std::vector<vorna::ArtifactItem>& items) {
    if (items == items_) return;
    beginResetModel();
    items_ = items;
    pictures_.assign(items_.size(), QIcon());
    pictureAsked_.assign(items_.size(), false);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!Holds(index)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!Holds(index)) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
      case Qt::DisplayRole:
      case Qt::ToolTipRole:
        return QString::fromStdString(items_[row].Text);
      case Qt::DecorationRole:
        return Picture(row);
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
      default:
        return {};
    }
  }

  QIcon Picture(std::size_t row) const {
    if (!pictureAsked_[row]) {
      pictureAsked_[row] = true;
      if (list_->pictureFor) pictures_[row] = list_->pictureFor(items_[row]);
    }
    return pictures_[row];
  }

 private:
  bool Holds(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() < rowCount();
  }

  ArtifactListWidget* list_;
  std::vector<vorna::ArtifactItem> items_;
  mutable std::vector<QIcon> pictures_;
  mutable std::vector<bool> pictureAsked_;
};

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

ArtifactListWidget::ArtifactListWidget(QWidget* parent)
    : QListView(parent), items_(new ArtifactListModel(this)) {
  setModel(items_);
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

QModelIndex ArtifactListWidget::IndexOf(int row) const {
  return row >= 0 && row < items_->rowCount() ? items_->index(row) : QModelIndex();
}

void ArtifactListWidget::SetItems(const std::vector<vorna::ArtifactItem>& items) { items_->Set(items); }

int ArtifactListWidget::count() const { return items_->rowCount(); }

int ArtifactListWidget::currentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void ArtifactListWidget::SetSelectedRow(int row) {
  const QModelIndex index = IndexOf(row);
  if (!index.isValid()) {
    clearSelection();
    return;
  }
  if (currentIndex() != index) setCurrentIndex(index);
  if (!selectionModel()->isSelected(index)) selectionModel()->select(index, QItemSelectionModel::Select);
}

QString ArtifactListWidget::ItemText(int row) const { return IndexOf(row).data(Qt::DisplayRole).toString(); }

QIcon ArtifactListWidget::ItemPicture(int row) const {
  const QModelIndex index = IndexOf(row);
  return index.isValid() ? items_->Picture(static_cast<std::size_t>(row)) : QIcon();
}

QRect ArtifactListWidget::ItemRect(int row) const {
  const QModelIndex index = IndexOf(row);
  return index.isValid() ? visualRect(index) : QRect();
}

void ArtifactListWidget::ScrollToRow(int row) {
  const QModelIndex index = IndexOf(row);
  if (index.isValid()) scrollTo(index);
}

QMimeData* ArtifactListWidget::SelectedItemMimeData() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  return items_->mimeData({selected.front()});
}

void ArtifactListWidget::startDrag(Qt::DropActions supportedActions) {
  QModelIndex item = currentIndex();
  if (!item.isValid() || !selectionModel()->isSelected(item)) {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    item = selected.isEmpty() ? QModelIndex() : selected.front();
  }
  if (!item.isValid()) return;
  if (beforeDrag && !beforeDrag()) return;
  QMimeData* data = items_->mimeData({item});
  if (data == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const QPixmap picture = items_->Picture(static_cast<std::size_t>(item.row())).pixmap(iconSize());
  if (!picture.isNull()) {
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
  }
  drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions, Qt::CopyAction);
}

void ArtifactListWidget::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  emit mouseReleased(event->button());
}

void ArtifactListWidget::mousePressEvent(QMouseEvent* event) {
  // A press on the empty background keeps the selected item: the list always
  // has one while it has items.
  if (!indexAt(event->position().toPoint()).isValid()) {
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
  if (const QModelIndex item = indexAt(event->position().toPoint()); item.isValid()) emit itemPressedAt(item.row());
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
  QListView::keyPressEvent(event);
  if (currentRow() != before && currentRow() >= 0) emit itemChosenByKey(currentRow());
}

void ArtifactListWidget::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::LeftButton) emit pointerMoved();
  QListView::mouseMoveEvent(event);
}

void ArtifactListWidget::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Laid out for the new size at once, not when next painted: laying out
  // while painting asks for the whole list to be painted again, and a list
  // that gains its scroll bar as the window first shows would be drawn twice.
  executeDelayedItemsLayout();
}

bool ArtifactListWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolTipFor) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex item = indexAt(help->pos());
    if (!item.isValid()) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    QToolTip::showText(help->globalPos(), toolTipFor(item.row()), viewport(), visualRect(item));
    return true;
  }
  return QListView::viewportEvent(event);
}

}  // namespace vorna::ui
