/*
 * Copies or empties a button's contents field by field, since assigning the whole struct would
 * overwrite Visible.
 */
#include "model/SlotButton.h"

namespace vorna {

void CopySlotButton(const SlotButton& from, SlotButton& to) {
  to.Picture = from.Picture;
  to.Tag = from.Tag;
  to.ToolTip = from.ToolTip;
}

void ClearSlotButton(SlotButton& button) {
  button.Picture.clear();
  button.Tag.clear();
  button.ToolTip.clear();
}

}  // namespace vorna
