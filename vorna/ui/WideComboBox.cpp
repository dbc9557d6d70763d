#include "WideComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <algorithm>

namespace vorna::ui {

void WideComboBox::showPopup() {
  QAbstractItemView* list = view();
  const int wanted = list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 8;
  list->setMinimumWidth(std::max(width(), wanted));
  QComboBox::showPopup();
}

}  // namespace vorna::ui
