#include "SlotButtonWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vorna::ui {

QString ArtifactDragFormat() { return QStringLiteral("application/x-qabstractitemmodeldatalist"); }

SlotButtonWidget::SlotButtonWidget(int group, int index, QWidget* parent)
    : QPushButton(parent), group_(group), index_(index) {
  setAcceptDrops(true);
  setMouseTracking(true);
  setAutoDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] { emit slotClicked(group_, index_); });
}

void SlotButtonWidget::setPicture(const QIcon& picture) {
  picture_ = picture;
  update();
}

QSize SlotButtonWidget::sizeHint() const { return {65, 65}; }

void SlotButtonWidget::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  p.drawControl(QStyle::CE_PushButtonBevel, option);
  DrawPicture(p);
  // The focus frame, over the picture, as a push button draws it over its
  // label: Space removes the artifact of the button that has the focus.
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    focus.backgroundColor = palette().color(QPalette::Button);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void SlotButtonWidget::DrawPicture(QStylePainter& p) {
  if (picture_.isNull()) return;
  // The picture fills the button inside its bevel, centred, never enlarged.
  const QPixmap pixmap = picture_.pixmap(QSize(64, 64), isEnabled() ? QIcon::Normal : QIcon::Disabled);
  if (pixmap.isNull()) return;
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  QSize size = pixmap.deviceIndependentSize().toSize();
  if (size.width() > inner.width() || size.height() > inner.height())
    size.scale(inner.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(inner.center());
  if (isDown()) target.translate(1, 1);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, pixmap);
}

void SlotButtonWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() != nullptr && event->mimeData()->hasFormat(ArtifactDragFormat()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SlotButtonWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() != nullptr && event->mimeData()->hasFormat(ArtifactDragFormat()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SlotButtonWidget::dropEvent(QDropEvent* event) {
  if (event->mimeData() == nullptr || !event->mimeData()->hasFormat(ArtifactDragFormat())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  emit artifactDropped(group_, index_);
}

}  // namespace vorna::ui
