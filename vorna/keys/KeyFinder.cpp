/*
 * Waits for one input and turns it into a key list row: Start arms it, each input is looked up by
 * name, and a hit or Escape disarms it.
 */
#include "keys/KeyFinder.h"

#include "keys/KeyCodes.h"
#include "model/KeyTable.h"

namespace vorna {

void KeyFinder::Start(std::string helpBefore) {
  if (!active_) helpBefore_ = std::move(helpBefore);
  active_ = true;
}

KeyFinder::Outcome KeyFinder::Found(std::string_view configKey) {
  const int row = configKey.empty() ? 0 : KeyRowOfConfigKey(configKey);
  if (row == 0) return {};
  active_ = false;
  return {true, row};
}

KeyFinder::Outcome KeyFinder::Key(int code, bool keypad) {
  if (!active_) return {};
  // Tested before the lookup, because Escape also has a table entry and would otherwise be found
  // as a key.
  if (code == qtcode::Key_Escape) {
    active_ = false;
    return {true, 0};
  }
  return Found(ConfigKeyOfKey(code, keypad));
}

KeyFinder::Outcome KeyFinder::MouseButton(int button) {
  if (!active_) return {};
  return Found(ConfigKeyOfMouseButton(button));
}

KeyFinder::Outcome KeyFinder::Wheel(int verticalDelta) {
  if (!active_) return {};
  return Found(ConfigKeyOfWheel(verticalDelta));
}

}  // namespace vorna
