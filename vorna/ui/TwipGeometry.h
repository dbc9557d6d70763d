#pragma once
// Places and sizes of VORNA's controls. Inner places are twips (15 to a
// pixel); the main window measures the vertical places of its direct parts in
// a unit of its own, 0.9388993 twip. Controls whose text would not fit with
// the platform's font grow a little instead of clipping it.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace vorna::ui {

constexpr double kTwipsPerVerticalUnit = 0.9388993;

// Pixels for a vertical place or height in the main window's units.
int UnitsToPixels(double units);

// Sets a control's geometry from twips (left, top, width, height).
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Grows a control that shows text (label, check box, option button, button)
// to its size hint where the platform's font needs more room; it keeps its
// place. A word-wrapped label keeps its width and grows in height only.
void GrowToFitText(QWidget* widget);

// Where a control's designed box reaches a pixel into the control below it
// (limitTop, the lower control's top), the box is trimmed to end above it,
// but never below the height its text needs.
void KeepAbove(QWidget* widget, int limitTop);

// The page of a tab control whose children are placed relative to the tab
// control itself, caption strip included, as the designer placed them. The
// page moves its children whenever the tab control lays it out.
class TabPage : public QWidget {
  Q_OBJECT
 public:
  explicit TabPage(QWidget* tabControl);

  // Places child at (left, top) in twips from the tab control's corner, with
  // the given size in twips; a height of -1 keeps the child's own height.
  void PlaceChild(QWidget* child, int left, int top, int width, int height);
  // Places child in pixels from the tab control's corner.
  void PlaceChildPixels(QWidget* child, const QRect& rect);
  // The rectangle of a child, in pixels from the tab control's corner.
  QRect ChildRect(QWidget* child) const;
  // Changes a placed child's height (pixels), keeping its place.
  void SetChildHeight(QWidget* child, int height);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Placed {
    QPointer<QWidget> child;
    QRect rect;  // pixels, in the tab control's coordinates
  };
  void Relayout();

  QPointer<QWidget> tabControl_;
  std::vector<Placed> placed_;
};

}  // namespace vorna::ui
