#pragma once
// A drop-down whose open list is at least as wide as its longest entry, even
// where the closed box is narrow. The width is measured when the list opens.
#include <QComboBox>

namespace vorna::ui {

class WideComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;
};

}  // namespace vorna::ui
