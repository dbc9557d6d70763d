#pragma once
// A small vertical spinner without a partner box: two arrow buttons. It only
// reports the user's steps; the value it shows belongs to the caller.
#include <QWidget>

class QToolButton;

namespace tarnhold {

class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownControl(QWidget* parent = nullptr);

  void setRange(int min, int max);
  void setValue(int value);
  int value() const { return value_; }
  int minimum() const { return min_; }
  int maximum() const { return max_; }

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

  QSize sizeHint() const override;

 signals:
  void steppedUp();
  void steppedDown();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateAccessibleValue();

  QToolButton* up_;
  QToolButton* down_;
  int min_ = 0;
  int max_ = 0;
  int value_ = 0;
};

}  // namespace tarnhold
