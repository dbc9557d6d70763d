#pragma once
// The hands as a test reads them: what the buttons show and what the table
// holds.
#include <string>
#include <vector>

#include "FixedText.h"
#include "hands/HandEditor.h"

namespace vorna::test {

// Hand contents as the buttons show them (hand 1..10): class letters
// ("ClassA" -> "A"), "_" for the visible empty button; hidden buttons left out.
inline std::string ShownHand(const HandsState& s, int hand) {
  std::string out;
  for (int i = 1; i <= 10; ++i) {
    const SlotButton& b = s.cmdHand[static_cast<std::size_t>(hand)][static_cast<std::size_t>(i)];
    if (!b.Visible) continue;
    out += b.IsFilled() ? b.Tag.substr(5) : std::string("_");
  }
  return out;
}

// The class names of a hand's slots (hand 1..10), trimmed.
inline std::vector<std::string> HandClasses(const HandsState& s, int hand) {
  std::vector<std::string> out;
  for (const auto& slot : s.Hands[static_cast<std::size_t>(hand - 1)]) out.push_back(qen::TrimBlanks(slot.Class_Name));
  return out;
}

// The Tag of each button of a hand (hand 1..10), "-" when hidden.
inline std::vector<std::string> HandButtons(const HandsState& s, int hand) {
  std::vector<std::string> out;
  for (int i = 1; i <= 10; ++i) {
    const SlotButton& b = s.cmdHand[static_cast<std::size_t>(hand)][static_cast<std::size_t>(i)];
    out.push_back(b.Visible ? b.Tag : "-");
  }
  return out;
}

}  // namespace vorna::test
