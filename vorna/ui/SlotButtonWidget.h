#pragma once
// A picture button that holds one artifact slot (of a hand or of a key). It
// shows the artifact's picture, carries its class name as Tag and its display
// name as tooltip, and takes drops of artifacts dragged from the artifact list.
#include <QIcon>
#include <QPushButton>
#include <QString>

class QStylePainter;

namespace vorna::ui {

// The drag format of the artifact list (its item model's own), which the slot
// buttons accept.
QString ArtifactDragFormat();

class SlotButtonWidget : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QString Tag READ tag WRITE setTag)
  Q_PROPERTY(int group READ group CONSTANT)
  Q_PROPERTY(int index READ index CONSTANT)

 public:
  // group: the hand (1 to 10), or 0 for the slots of a key; index: 1 to 10
  // (hands) or 1 to 5 (keys).
  SlotButtonWidget(int group, int index, QWidget* parent = nullptr);

  int group() const { return group_; }
  int index() const { return index_; }

  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  // A slot counts as filled exactly when its button shows a picture.
  bool hasPicture() const { return !picture_.isNull(); }
  const QIcon& picture() const { return picture_; }
  void setPicture(const QIcon& picture);

  QSize sizeHint() const override;

 signals:
  void artifactDropped(int group, int index);
  void slotClicked(int group, int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void DrawPicture(QStylePainter& p);
  int group_;
  int index_;
  QString tag_;
  QIcon picture_;
};

}  // namespace vorna::ui
