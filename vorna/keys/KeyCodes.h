#pragma once
// Which input of the KeyTable a key or mouse button of the keyboard and mouse
// stands for, from the codes the toolkit reports: a plain table. Keys that no
// keyboard or mouse reports this way (the mouse axes, the joystick, a few old
// terminal keys) have no entry.
#include <span>
#include <string_view>

namespace vorna {

namespace qtcode {
#define VORNA_QT_KEY(name, value) inline constexpr int name = value;
#define VORNA_QT_BUTTON(name, value) inline constexpr int name = value;
#include "keys/QtKeyCodes.def"
#undef VORNA_QT_KEY
#undef VORNA_QT_BUTTON
}  // namespace qtcode

struct KeyCodeEntry {
  int code;        // qtcode::Key_...
  bool keypad;     // only as a key of the numeric keypad
  std::string_view ConfigKey;
};

// Every key code with its input, at most one entry per code and keypad flag.
std::span<const KeyCodeEntry> KeyCodeTable();

// The input a key stands for; keypad: the toolkit reported it from the numeric
// keypad (a keypad key without an entry of its own counts as the main key of
// the same code, as Enter or the arrows with NumLock off). Empty when none.
std::string_view ConfigKeyOfKey(int code, bool keypad);
// LeftMouse, MiddleMouse or RightMouse for qtcode::LeftButton and the others;
// empty for any other button.
std::string_view ConfigKeyOfMouseButton(int button);
// A turn of the wheel: MouseWheelUp away from the user (delta > 0),
// MouseWheelDown towards the user, empty for no vertical turn.
std::string_view ConfigKeyOfWheel(int verticalDelta);

}  // namespace vorna
