#pragma once
// The artifact list: the catalogue's pictures in icon view. Dragging an item
// (left button) shows its picture under the pointer; releasing a mouse button
// over the list and moving the pointer without a drag are reported.
#include <QListWidget>
#include <functional>

namespace vorna::ui {

class ArtifactListWidget : public QListWidget {
  Q_OBJECT
 public:
  explicit ArtifactListWidget(QWidget* parent = nullptr);

  // How many items are laid out in one go (eight rows, more than the list
  // shows at once); the items after them are laid out in further steps as
  // soon as the program is idle.
  static constexpr int kItemsLaidOutAtOnce = 64;

  // The drag data the list gives for its selected item (what a drop on a
  // slot button receives).
  QMimeData* SelectedItemMimeData() const;

  // Asked before a drag begins; the drag begins only when it answers true.
  std::function<bool()> beforeDrag;
  // The tooltip of an item (its row), made when the tooltip is about to show,
  // so it is always current; without it an item shows its own tooltip.
  std::function<QString(int)> toolTipFor;

 signals:
  // A mouse button was pressed on an item, which is now the selected one.
  void itemPressedAt(int row);
  // A mouse button was released over the list.
  void mouseReleased(Qt::MouseButton button);
  // The pointer moved over the list without the left button alone held.
  void pointerMoved();

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 signals:
  // The user chose an item with the keyboard.
  void itemChosenByKey(int row);
};

}  // namespace vorna::ui
