#pragma once
// The artifact list: the catalogue's pictures in icon view. Dragging an item
// (left button) shows its picture under the pointer; releasing a mouse button
// over the list and moving the pointer without a drag are reported.
//
// The list shows the items it is given as they are: an item's caption and
// picture are made only when the item is first laid out or drawn, so a long
// catalogue costs little more to show than a short one.
#include <QIcon>
#include <QListView>
#include <functional>
#include <vector>

#include "catalogue/ArtifactViews.h"

namespace vorna::ui {

class ArtifactListModel;

class ArtifactListWidget : public QListView {
  Q_OBJECT
 public:
  explicit ArtifactListWidget(QWidget* parent = nullptr);

  // How many items are laid out in one go (eight rows, more than the list
  // shows at once); the items after them are laid out in further steps as
  // soon as the program is idle.
  static constexpr int kItemsLaidOutAtOnce = 64;

  // Shows these items; the list is read anew only when they differ from the
  // ones it shows.
  void SetItems(const std::vector<vorna::ArtifactItem>& items);
  int count() const;
  // The current item's row, -1 without one.
  int currentRow() const;
  // Makes the item at this row the current and only selected one; -1 (or a
  // row the list does not hold) leaves none selected.
  void SetSelectedRow(int row);
  QString ItemText(int row) const;
  QIcon ItemPicture(int row) const;
  // Where the item is drawn, in the viewport (empty while not laid out).
  QRect ItemRect(int row) const;
  void ScrollToRow(int row);

  // The drag data the list gives for its selected item (what a drop on a
  // slot button receives).
  QMimeData* SelectedItemMimeData() const;

  // The picture of an item, asked for when the item is first drawn.
  std::function<QIcon(const vorna::ArtifactItem&)> pictureFor;
  // Asked before a drag begins; the drag begins only when it answers true.
  std::function<bool()> beforeDrag;
  // The tooltip of an item (its row), made when the tooltip is about to show,
  // so it is always current; without it an item shows its caption.
  std::function<QString(int)> toolTipFor;

 signals:
  // A mouse button was pressed on an item, which is now the selected one.
  void itemPressedAt(int row);
  // A mouse button was released over the list.
  void mouseReleased(Qt::MouseButton button);
  // The pointer moved over the list without the left button alone held.
  void pointerMoved();
  // The user chose an item with the keyboard.
  void itemChosenByKey(int row);

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  QModelIndex IndexOf(int row) const;

  ArtifactListModel* items_;
};

}  // namespace vorna::ui
