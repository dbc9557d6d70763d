/*
 * Breaks the label's text into lines ahead of painting and draws those stored lines itself, in
 * place of QLabel's own text drawing. Relayout makes lines_ and cut_ from the current text, font,
 * direction and box, and notes the text used in laidOut_. Resizing and changes of font, style,
 * direction or contents margins call it at once. A text set through plain setText is noticed only
 * at the next paint, so ShownLines and IsCut describe the older text until then.
 */
#include "ElidingLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace vorna::ui {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ElidingLabel::SetWholeText(const QString& text) {
  // Both comparisons are needed: after a plain setText the text already matches, but the lines may
  // still come from the one before.
  if (text == this->text() && text == laidOut_) return;
  setText(text);
  Relayout();
  update();
}

QRect ElidingLabel::TextRect() const {
  const int m = margin();
  return contentsRect().adjusted(m, m, -m, -m);
}

void ElidingLabel::Relayout() {
  laidOut_ = text();
  lines_.clear();
  const QRect box = TextRect();
  // With a font height of 16 and a line spacing of 18, a box 55 high has room for 1 + 39 / 18 = 3
  // lines, the last ending at 52.
  const QFontMetrics metrics = fontMetrics();
  // Lines follow one another at the font's line spacing; the last must end
  // inside the box, or it would show cut across. One line is always shown.
  const int room = box.height() < metrics.height()
                       ? 1
                       : 1 + (box.height() - metrics.height()) / std::max(1, metrics.lineSpacing());
  const int width = std::max(1, box.width());

  QString plain = laidOut_;
  plain.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
  QTextLayout layout(plain, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  struct Span {
    int start;
    int length;
  };
  QList<Span> spans;
  // Lines beyond the room are made too, since their count decides cut_.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    spans.append({line.textStart(), line.textLength()});
  }
  layout.endLayout();

  cut_ = spans.size() > room;
  const qsizetype shown = std::min<qsizetype>(spans.size(), room);
  for (qsizetype i = 0; i < shown; ++i) {
    const bool last = i == shown - 1;
    // Eliding starts from everything left, not from this line's own span: the span was broken to
    // fit the width and would get no ellipsis.
    if (last && cut_) {
      // The rest of the text, as much as the line holds, then the ellipsis.
      lines_ << metrics.elidedText(plain.mid(spans[i].start), Qt::ElideRight, width);
    } else {
      lines_ << plain.mid(spans[i].start, spans[i].length);
    }
  }
  const QString tip = cut_ ? laidOut_ : QString();
  // The label owns its tooltip: one set from outside is replaced at the next layout.
  if (toolTip() != tip) setToolTip(tip);
  // What shows may be cut; whoever reads the label aloud reads it whole.
  if (accessibleDescription() != laidOut_) setAccessibleDescription(laidOut_);
}

void ElidingLabel::paintEvent(QPaintEvent*) {
  if (laidOut_ != text()) Relayout();  // set through QLabel::setText
  QPainter painter(this);
  drawFrame(&painter);
  const QRect box = TextRect();
  const QFontMetrics metrics = fontMetrics();
  // The vertical part is dropped because lines are placed from the top of the box.
  const Qt::Alignment align =
      QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QRect line(box.left(), box.top() + static_cast<int>(i) * metrics.lineSpacing(), box.width(),
                     metrics.height());
    style()->drawItemText(&painter, line, static_cast<int>(align | Qt::AlignTop | Qt::TextSingleLine), palette(),
                          isEnabled(), lines_[i], foregroundRole());
  }
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Relayout();
}

void ElidingLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange)
    Relayout();
}

bool ElidingLabel::event(QEvent* event) {
  const bool done = QLabel::event(event);
  if (event->type() == QEvent::ContentsRectChange) Relayout();  // new margins: another box
  return done;
}

}  // namespace vorna::ui
