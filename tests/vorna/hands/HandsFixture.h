#pragma once
// The hands component on the fixture's catalogue, as start-up leaves it after
// reading the game's hand entries.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ComponentFixture.h"
#include "FixedText.h"
#include "hands/HandEditor.h"

namespace vorna::test {

class HandsTest : public ComponentTest {
 protected:
  // Entries numbered as in the file (10 * hand + slot, hand 0..9); every
  // other entry reads as None, as a missing key does. Opens the catalogue
  // first; edits counts from zero afterwards.
  vorna::HandEditor& Read(const std::vector<std::pair<int, std::string>>& entries) {
    HandEntryTable table;
    for (auto& hand : table) hand.fill("None");
    for (const auto& [n, value] : entries) table[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)] = value;
    OpenCatalogue();
    hands = std::make_unique<vorna::HandEditor>(prompter, *catalogue, CountEdits());
    hands->ResetNextFreeSlots();
    hands->ClearHandTable();
    hands->ReadHands(std::move(table));
    edits = 0;
    return *hands;
  }
  // Hand 1 holding the artifacts of these letters ("ABC": ClassA, ClassB, ClassC).
  vorna::HandEditor& ReadHand1(const std::string& letters) {
    std::vector<std::pair<int, std::string>> entries;
    for (std::size_t i = 0; i < letters.size(); ++i) entries.emplace_back(static_cast<int>(i), std::string("Class") + letters[i]);
    return Read(entries);
  }
  const HandsState& hs() const { return hands->state(); }

  std::unique_ptr<vorna::HandEditor> hands;
};

}  // namespace vorna::test
