/*
 * Turns mouse clicks on two arrow buttons, and keys while the control has the focus, into
 * steppedUp and steppedDown. A step leaves the value as it is: the owner handles the signal, then
 * calls setRange and setValue with the result.
 */
#include "UpDownControl.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "Twips.h"

namespace tarnhold {

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    // The spinner itself takes the focus; the arrows are for the mouse.
    b->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow down sends clicked again and again, one step each time.
    b->setAutoRepeat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
  up_->setAccessibleName(tr("Up"));
  down_->setAccessibleName(tr("Down"));
  connect(up_, &QToolButton::clicked, this, &UpDownControl::steppedUp);
  connect(down_, &QToolButton::clicked, this, &UpDownControl::steppedDown);
  setFixedSize(sizeHint());
}

QSize UpDownControl::sizeHint() const { return qen::TwipsSize(255, 330); }

void UpDownControl::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  UpdateAccessibleValue();
}

// The value is neither held to the range nor announced by a signal, so the owner can call this
// from a step handler without a loop.
void UpDownControl::setValue(int value) {
  value_ = value;
  UpdateAccessibleValue();
}

void UpDownControl::UpdateAccessibleValue() {
  // The number is drawn outside this control, so assistive tools get it here, as "2 (from 2 to
  // 4)".
  setAccessibleDescription(tr("%1 (from %2 to %3)").arg(value_).arg(min_).arg(max_));
}

void UpDownControl::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
      emit steppedUp();
      return;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
      emit steppedDown();
      return;
    default:
      // The base class ignores the event, which passes it on to the parent widget.
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tarnhold
