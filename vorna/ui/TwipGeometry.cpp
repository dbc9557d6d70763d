#include "TwipGeometry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "Twips.h"

namespace vorna::ui {

int UnitsToPixels(double units) {
  return static_cast<int>(std::lround(units * kTwipsPerVerticalUnit / 15.0));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(qen::TwipsRect(left, top, width, height));
}

void GrowToFitText(QWidget* widget) {
  widget->ensurePolished();
  QSize want = widget->sizeHint();
  QRect r = widget->geometry();
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
    int h = label->heightForWidth(r.width());
    if (h > r.height()) r.setHeight(h);
    widget->setGeometry(r);
    return;
  }
  if (want.width() > r.width()) r.setWidth(want.width());
  // Buttons and boxes draw their own frame; they only grow when the font
  // itself is taller than they are.
  const int fontHeight = widget->fontMetrics().height();
  const int minHeight = qobject_cast<QLabel*>(widget) != nullptr ? fontHeight : fontHeight + 2;
  if (minHeight > r.height()) r.setHeight(minHeight);
  widget->setGeometry(r);
}

void KeepAbove(QWidget* widget, int limitTop) {
  QRect r = widget->geometry();
  if (r.bottom() < limitTop) return;
  int needed = widget->fontMetrics().height();
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap())
    needed = label->heightForWidth(r.width());
  r.setHeight(std::max(limitTop - r.top(), needed));
  widget->setGeometry(r);
}

TabPage::TabPage(QWidget* tabControl) : tabControl_(tabControl) {}

void TabPage::PlaceChild(QWidget* child, int left, int top, int width, int height) {
  QRect r = qen::TwipsRect(left, top, width, height < 0 ? 0 : height);
  if (height < 0) r.setHeight(child->height());
  PlaceChildPixels(child, r);
}

void TabPage::PlaceChildPixels(QWidget* child, const QRect& rect) {
  if (child->parentWidget() != this) child->setParent(this);
  for (auto& p : placed_) {
    if (p.child == child) {
      p.rect = rect;
      Relayout();
      return;
    }
  }
  placed_.push_back({child, rect});
  Relayout();
}

QRect TabPage::ChildRect(QWidget* child) const {
  for (const auto& p : placed_)
    if (p.child == child) return p.rect;
  return {};
}

void TabPage::SetChildHeight(QWidget* child, int height) {
  QRect r = ChildRect(child);
  r.setHeight(height);
  PlaceChildPixels(child, r);
}

void TabPage::Relayout() {
  if (!tabControl_) return;
  const QPoint offset = mapTo(tabControl_.data(), QPoint(0, 0));
  for (auto& p : placed_)
    if (p.child) p.child->setGeometry(p.rect.translated(-offset));
}

void TabPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TabPage::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Relayout();
}

void TabPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Relayout();
}

}  // namespace vorna::ui
