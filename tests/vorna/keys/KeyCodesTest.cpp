// The table from the toolkit's key and mouse codes to the inputs of the
// KeyTable, and the finder that turns the next input into a key list row.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "keys/KeyCodes.h"
#include "keys/KeyFinder.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

TEST(KeyCodes, EveryEntryNamesAnInputAndEachCodeHasOneEntry) {
  std::set<std::pair<int, bool>> seen;
  for (const KeyCodeEntry& e : KeyCodeTable()) {
    EXPECT_GT(KeyRowOfConfigKey(e.ConfigKey), 0) << e.ConfigKey;
    EXPECT_TRUE(seen.insert({e.code, e.keypad}).second) << "code 0x" << std::hex << e.code << " twice";
  }
}

TEST(KeyCodes, ReachesEveryInputAKeyboardOrMouseDelivers) {
  std::set<std::string_view> reached;
  for (const KeyCodeEntry& e : KeyCodeTable()) reached.insert(e.ConfigKey);
  for (int button : {qtcode::LeftButton, qtcode::MiddleButton, qtcode::RightButton})
    reached.insert(ConfigKeyOfMouseButton(button));
  reached.insert(ConfigKeyOfWheel(120));
  reached.insert(ConfigKeyOfWheel(-120));
  // Inputs no key press, button or wheel turn reports: the mouse and joystick
  // axes and buttons, the placeholder None, terminal keys the toolkit has no
  // code for, and the left/right variants of Shift and Ctrl (reported as the
  // plain Shift and Ctrl).
  const std::set<std::string_view> unreachable = {
      "MouseX", "MouseY", "MouseW", "MouseZ", "None", "Attn", "CrSel", "ExSel", "ErEof", "NoName", "PA1",
      "LShift", "RShift", "LControl", "RControl", "Joy1", "Joy2", "Joy3", "Joy4", "Joy5", "Joy6", "Joy7",
      "Joy8", "Joy9", "Joy10", "Joy11", "Joy12", "Joy13", "Joy14", "Joy15", "Joy16", "JoyX", "JoyY", "JoyZ",
      "JoyR", "JoyU", "JoyV", "JoyPovRight", "JoyPovLeft", "JoyPovUp", "JoyPovDown"};
  for (const KeyTableEntry& entry : KeyTable()) {
    const bool isReached = reached.count(entry.ConfigKey) > 0;
    EXPECT_NE(isReached, unreachable.count(entry.ConfigKey) > 0) << entry.ConfigKey;
  }
  EXPECT_EQ(reached.size() + unreachable.size(), static_cast<std::size_t>(kKeyCount));
}

TEST(KeyCodes, LooksUpKeysWithAndWithoutTheKeypad) {
  using namespace qtcode;
  struct Case {
    int code;
    bool keypad;
    std::string_view expected;
  };
  const Case cases[] = {
      {Key_A, false, "A"},
      {Key_A, true, "A"},  // no keypad entry: the main key
      {Key_0, false, "0"},
      {Key_0, true, "NumPad0"},
      {Key_9, true, "NumPad9"},
      {Key_Plus, false, "Equals"},  // Shift+=
      {Key_Plus, true, "GreyPlus"},
      {Key_Asterisk, false, "8"},
      {Key_Asterisk, true, "GreyStar"},
      {Key_Minus, true, "GreyMinus"},
      {Key_Slash, true, "GreySlash"},
      {Key_Period, true, "NumPadPeriod"},
      {Key_Comma, true, "Separator"},
      {Key_Enter, true, "Enter"},
      {Key_Return, false, "Enter"},
      {Key_Insert, true, "Insert"},  // keypad 0 with NumLock off
      {Key_Exclam, false, "1"},
      {Key_Backtab, false, "Tab"},
      {Key_Print, false, "PrintScrn"},
      {Key_SysReq, false, "PrintScrn"},
      {Key_Printer, false, "Print"},
      {Key_Control, false, "Ctrl"},
      {Key_AltGr, false, "Alt"},
      {Key_QuoteLeft, false, "Tilde"},
      {Key_Semicolon, false, "SemiColon"},
      {Key_BracketLeft, false, "LeftBracket"},
      {Key_F24, false, "F24"},
      {Key_Escape, false, "Escape"},
      {0x01000080, false, ""},  // a media key
      {0x01000053, false, ""},  // the Windows logo key
      {0, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConfigKeyOfKey(c.code, c.keypad), c.expected) << "0x" << std::hex << c.code << " keypad " << c.keypad;
}

TEST(KeyCodes, MouseButtonsAndWheel) {
  EXPECT_EQ(ConfigKeyOfMouseButton(qtcode::LeftButton), "LeftMouse");
  EXPECT_EQ(ConfigKeyOfMouseButton(qtcode::MiddleButton), "MiddleMouse");
  EXPECT_EQ(ConfigKeyOfMouseButton(qtcode::RightButton), "RightMouse");
  EXPECT_EQ(ConfigKeyOfMouseButton(0x8), "");  // a side button
  EXPECT_EQ(ConfigKeyOfMouseButton(0), "");
  EXPECT_EQ(ConfigKeyOfWheel(120), "MouseWheelUp");
  EXPECT_EQ(ConfigKeyOfWheel(1), "MouseWheelUp");
  EXPECT_EQ(ConfigKeyOfWheel(-15), "MouseWheelDown");
  EXPECT_EQ(ConfigKeyOfWheel(0), "");
}

TEST(KeyFinder, DoesNothingUntilStarted) {
  KeyFinder finder;
  EXPECT_FALSE(finder.Active());
  EXPECT_EQ(finder.Key(qtcode::Key_A, false), KeyFinder::Outcome{});
  EXPECT_EQ(finder.MouseButton(qtcode::LeftButton), KeyFinder::Outcome{});
  EXPECT_EQ(finder.Wheel(120), KeyFinder::Outcome{});
  EXPECT_EQ(finder.Key(qtcode::Key_Escape, false), KeyFinder::Outcome{});
}

TEST(KeyFinder, TheNextInputNamesItsRowAndEndsTheSearch) {
  struct Case {
    const char* what;
    KeyFinder::Outcome (*press)(KeyFinder&);
    int row;
  };
  const Case cases[] = {
      {"A", [](KeyFinder& f) { return f.Key(qtcode::Key_A, false); }, 31},
      {"keypad 7", [](KeyFinder& f) { return f.Key(qtcode::Key_7, true); }, 99},
      {"Print Screen", [](KeyFinder& f) { return f.Key(qtcode::Key_Print, false); }, 90},
      {"left button", [](KeyFinder& f) { return f.MouseButton(qtcode::LeftButton); }, 1},
      {"right button", [](KeyFinder& f) { return f.MouseButton(qtcode::RightButton); }, 3},
      {"wheel away", [](KeyFinder& f) { return f.Wheel(120); }, 78},
      {"wheel towards", [](KeyFinder& f) { return f.Wheel(-120); }, 77},
  };
  for (const Case& c : cases) {
    KeyFinder finder;
    finder.Start("before");
    EXPECT_EQ(c.press(finder), (KeyFinder::Outcome{true, c.row})) << c.what;
    EXPECT_FALSE(finder.Active()) << c.what;
    EXPECT_EQ(finder.HelpBefore(), "before");
    // Over: a second input finds nothing.
    EXPECT_EQ(c.press(finder), KeyFinder::Outcome{}) << c.what;
  }
}

TEST(KeyFinder, EscapeEndsWithoutAFindAndUnknownInputsKeepWaiting) {
  KeyFinder finder;
  finder.Start("Left click on a key");
  EXPECT_EQ(finder.Key(0x01000080, false), KeyFinder::Outcome{});  // a media key
  EXPECT_EQ(finder.MouseButton(0x8), KeyFinder::Outcome{});       // a side button
  EXPECT_EQ(finder.Wheel(0), KeyFinder::Outcome{});               // a sideways turn
  EXPECT_TRUE(finder.Active());
  // A second start while waiting keeps the text to give back.
  finder.Start(std::string(KeyFinder::kHelpText));
  EXPECT_EQ(finder.HelpBefore(), "Left click on a key");
  EXPECT_EQ(finder.Key(qtcode::Key_Escape, false), (KeyFinder::Outcome{true, 0}));
  EXPECT_FALSE(finder.Active());

  finder.Start("again");
  EXPECT_EQ(finder.HelpBefore(), "again");
  finder.Cancel();
  EXPECT_FALSE(finder.Active());
  EXPECT_EQ(finder.Key(qtcode::Key_A, false), KeyFinder::Outcome{});
}

}  // namespace
}  // namespace vorna
