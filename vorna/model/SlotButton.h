#pragma once
// State of a picture button that shows one artifact slot (a hand slot or a
// key's artifact position).
#include <string>

namespace vorna {

struct SlotButton {
  std::string Picture;  // image key of the picture in imlArtifacts; empty: no picture
  std::string Tag;      // the artifact's class name; empty for an empty slot
  std::string ToolTip;  // the artifact's display name
  bool Visible = false;

  // A button holds an artifact when it carries a class name. (It also has a
  // picture unless the catalogue lacks the artifact, which only the default
  // hands can bring in.)
  bool IsFilled() const { return !Tag.empty(); }
  bool operator==(const SlotButton&) const = default;
};

// Picture, tag and tooltip move from one button to another; visibility stays.
void CopySlotButton(const SlotButton& from, SlotButton& to);
// The button shows nothing (it keeps its visibility).
void ClearSlotButton(SlotButton& button);

}  // namespace vorna
