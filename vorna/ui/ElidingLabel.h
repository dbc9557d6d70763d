#pragma once
// A word-wrapped label for a text that may be longer than its box holds. It
// shows the whole lines the box has room for; when more text follows, the
// last of them ends in an ellipsis and the whole text is the label's tooltip.
// A word longer than a line breaks where the line ends instead of running
// past the box's edge. The box never changes size, and text() and the
// accessible description always hold the whole text.
#include <QLabel>
#include <QString>
#include <QStringList>

namespace vorna::ui {

class ElidingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidingLabel(QWidget* parent = nullptr);

  // Shows text (plain text).
  void SetWholeText(const QString& text);
  // The lines drawn, top to bottom.
  const QStringList& ShownLines() const { return lines_; }
  // True when the box holds only the start of the text.
  bool IsCut() const { return cut_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Breaks the text into the lines that fit and sets the tooltip.
  void Relayout();
  QRect TextRect() const;

  QString laidOut_;  // the text the lines were made from
  QStringList lines_;
  bool cut_ = false;
};

}  // namespace vorna::ui
