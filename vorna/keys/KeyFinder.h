#pragma once
// "Find key by pressing it": while the finder is active, the next key, mouse
// button or wheel turn on the key list names the row to select and show.
// Escape ends it without a find; an input without a row of its own (a media
// key, a side button) leaves it waiting. It changes no binding.
#include <string>
#include <string_view>

namespace vorna {

class KeyFinder {
 public:
  static constexpr std::string_view kHelpText = "Press the key or mouse button to find, Esc to cancel";

  struct Outcome {
    bool ended = false;  // the finder is no longer active
    int row = 0;         // 1-based key list row to select and show; 0: none
    bool operator==(const Outcome&) const = default;
  };

  bool Active() const { return active_; }
  // helpBefore: the help bar's text, shown again when the finder ends (a
  // second start keeps the first one's).
  void Start(std::string helpBefore);
  // Ends without a find (the list lost the focus, another tab was chosen).
  void Cancel() { active_ = false; }
  const std::string& HelpBefore() const { return helpBefore_; }

  // The inputs, with the toolkit's codes (keys/KeyCodes.h). Each does nothing
  // while the finder is not active.
  Outcome Key(int code, bool keypad);
  Outcome MouseButton(int button);
  Outcome Wheel(int verticalDelta);

 private:
  Outcome Found(std::string_view configKey);

  bool active_ = false;
  std::string helpBefore_;
};

}  // namespace vorna
