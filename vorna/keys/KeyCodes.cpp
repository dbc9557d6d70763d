/*
 * Turns the key, mouse button and wheel codes reported by the toolkit into the input names of the
 * key table. One constant table holds the keys, and a key lookup scans it from the top, so nothing
 * is built or cached at start. Several codes may share a name, as Tab and Backtab do, but a pair
 * of code and keypad flag stands once, which keeps the order of the entries free. Mouse buttons
 * and the wheel have short fixed answers of their own. An input without a name gives an empty
 * view, which the key finder tests for.
 */
#include "keys/KeyCodes.h"

namespace vorna {

namespace {
using namespace qtcode;

// Shifted symbols come as their own codes; they are found as the key that
// types them on the common (US) layout, since the game binds keys, not
// characters: Shift+1 is the key 1.
constexpr KeyCodeEntry kTable[] = {
    {Key_Tab, false, "Tab"},
    {Key_Backtab, false, "Tab"},  // Shift+Tab
    {Key_Return, false, "Enter"},
    {Key_Enter, false, "Enter"},  // the keypad's Enter
    {Key_Shift, false, "Shift"},
    {Key_Control, false, "Ctrl"},
    {Key_Alt, false, "Alt"},
    {Key_AltGr, false, "Alt"},  // the right Alt key
    {Key_Pause, false, "Pause"},
    {Key_CapsLock, false, "CapsLock"},
    {Key_Escape, false, "Escape"},
    {Key_Space, false, "Space"},
    {Key_PageDown, false, "PageDown"},
    {Key_End, false, "End"},
    {Key_Left, false, "Left"},
    {Key_Up, false, "Up"},
    {Key_Right, false, "Right"},
    {Key_Down, false, "Down"},
    {Key_Insert, false, "Insert"},
    {Key_Delete, false, "Delete"},
    {Key_0, false, "0"}, {Key_ParenRight, false, "0"},
    {Key_1, false, "1"}, {Key_Exclam, false, "1"},
    {Key_2, false, "2"}, {Key_At, false, "2"},
    {Key_3, false, "3"}, {Key_NumberSign, false, "3"},
    {Key_4, false, "4"}, {Key_Dollar, false, "4"},
    {Key_5, false, "5"}, {Key_Percent, false, "5"},
    {Key_6, false, "6"}, {Key_AsciiCircum, false, "6"},
    {Key_7, false, "7"}, {Key_Ampersand, false, "7"},
    {Key_8, false, "8"}, {Key_Asterisk, false, "8"},
    {Key_9, false, "9"}, {Key_ParenLeft, false, "9"},
    {Key_A, false, "A"}, {Key_B, false, "B"}, {Key_C, false, "C"}, {Key_D, false, "D"},
    {Key_E, false, "E"}, {Key_F, false, "F"}, {Key_G, false, "G"}, {Key_H, false, "H"},
    {Key_I, false, "I"}, {Key_J, false, "J"}, {Key_K, false, "K"}, {Key_L, false, "L"},
    {Key_M, false, "M"}, {Key_N, false, "N"}, {Key_O, false, "O"}, {Key_P, false, "P"},
    {Key_Q, false, "Q"}, {Key_R, false, "R"}, {Key_S, false, "S"}, {Key_T, false, "T"},
    {Key_U, false, "U"}, {Key_V, false, "V"}, {Key_W, false, "W"}, {Key_X, false, "X"},
    {Key_Y, false, "Y"}, {Key_Z, false, "Z"},
    {Key_F1, false, "F1"}, {Key_F2, false, "F2"}, {Key_F3, false, "F3"}, {Key_F4, false, "F4"},
    {Key_F5, false, "F5"}, {Key_F6, false, "F6"}, {Key_F7, false, "F7"}, {Key_F8, false, "F8"},
    {Key_F9, false, "F9"}, {Key_F10, false, "F10"}, {Key_F11, false, "F11"}, {Key_F12, false, "F12"},
    {Key_Equal, false, "Equals"}, {Key_Plus, false, "Equals"},
    {Key_Minus, false, "Minus"}, {Key_Underscore, false, "Minus"},
    {Key_Comma, false, "Comma"}, {Key_Less, false, "Comma"},
    {Key_Period, false, "Period"}, {Key_Greater, false, "Period"},
    {Key_Slash, false, "Slash"}, {Key_Question, false, "Slash"},
    {Key_Backslash, false, "Backslash"}, {Key_Bar, false, "Backslash"},
    {Key_BracketLeft, false, "LeftBracket"}, {Key_BraceLeft, false, "LeftBracket"},
    {Key_BracketRight, false, "RightBracket"}, {Key_BraceRight, false, "RightBracket"},
    {Key_Cancel, false, "Cancel"},
    {Key_Backspace, false, "Backspace"},
    {Key_PageUp, false, "PageUp"},
    {Key_Home, false, "Home"},
    {Key_Select, false, "Select"},
    {Key_Printer, false, "Print"},
    {Key_Execute, false, "Execute"},
    {Key_Print, false, "PrintScrn"},
    {Key_SysReq, false, "PrintScrn"},  // Alt+Print Screen
    {Key_Help, false, "Help"},
    {Key_0, true, "NumPad0"}, {Key_1, true, "NumPad1"}, {Key_2, true, "NumPad2"}, {Key_3, true, "NumPad3"},
    {Key_4, true, "NumPad4"}, {Key_5, true, "NumPad5"}, {Key_6, true, "NumPad6"}, {Key_7, true, "NumPad7"},
    {Key_8, true, "NumPad8"}, {Key_9, true, "NumPad9"},
    {Key_Asterisk, true, "GreyStar"},
    {Key_Plus, true, "GreyPlus"},
    {Key_Comma, true, "Separator"},
    {Key_Minus, true, "GreyMinus"},
    {Key_Period, true, "NumPadPeriod"},
    {Key_Slash, true, "GreySlash"},
    {Key_F13, false, "F13"}, {Key_F14, false, "F14"}, {Key_F15, false, "F15"}, {Key_F16, false, "F16"},
    {Key_F17, false, "F17"}, {Key_F18, false, "F18"}, {Key_F19, false, "F19"}, {Key_F20, false, "F20"},
    {Key_F21, false, "F21"}, {Key_F22, false, "F22"}, {Key_F23, false, "F23"}, {Key_F24, false, "F24"},
    {Key_NumLock, false, "NumLock"},
    {Key_ScrollLock, false, "ScrollLock"},
    {Key_Semicolon, false, "SemiColon"}, {Key_Colon, false, "SemiColon"},
    {Key_QuoteLeft, false, "Tilde"}, {Key_AsciiTilde, false, "Tilde"},
    {Key_Apostrophe, false, "SingleQuote"}, {Key_QuoteDbl, false, "SingleQuote"},
    {Key_Play, false, "Play"},
    {Key_Zoom, false, "Zoom"},
    {Key_Clear, false, "OEMClear"},
};
}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and may be kept.
std::span<const KeyCodeEntry> KeyCodeTable() { return kTable; }

// Searches for the exact pair of code and keypad flag, and falls back to the main key for keypad
// input alone. Key_Asterisk from the keypad gives GreyStar, while the same code without the flag
// gives 8, the key that types it. Key_Enter with the flag has no entry of that kind and so ends as
// Enter.
std::string_view ConfigKeyOfKey(int code, bool keypad) {
  const auto find = [code](bool pad) -> std::string_view {
    for (const KeyCodeEntry& e : kTable)
      if (e.code == code && e.keypad == pad) return e.ConfigKey;
    return {};
  };
  // The fallback runs one way: a main key is not looked up among the keypad entries, so Key_5
  // without the flag is 5 and not NumPad5.
  if (keypad) {
    if (const std::string_view own = find(true); !own.empty()) return own;
  }
  // Reached by main keys and by keypad keys without an entry of their own, such as Key_Home; an
  // unknown code ends empty here.
  return find(false);
}

// Three buttons have an input; a side button takes the default, and its empty view keeps a waiting
// key finder active.
std::string_view ConfigKeyOfMouseButton(int button) {
  switch (button) {
    case LeftButton: return "LeftMouse";
    case MiddleButton: return "MiddleMouse";
    case RightButton: return "RightMouse";
    default: return {};
  }
}

// The sign counts, not the size: deltas of 120 and 15 both give MouseWheelUp, and -120 gives
// MouseWheelDown.
std::string_view ConfigKeyOfWheel(int verticalDelta) {
  if (verticalDelta > 0) return "MouseWheelUp";
  if (verticalDelta < 0) return "MouseWheelDown";
  return {};
}

}  // namespace vorna
