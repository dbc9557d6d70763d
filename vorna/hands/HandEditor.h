#pragma once
// The hands component: the ten hands of the model, their slot buttons
// cmdHand and NextFreeSlot. Only this class changes them; artifacts come
// from the catalogue below it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Prompter.h"
#include "catalogue/Catalogue.h"
#include "model/EditNote.h"
#include "model/HandTable.h"
#include "model/SlotButton.h"

namespace vorna {

struct HandsState {
  HandTable Hands;                                     // [hand 0..9][slot 0..9]
  std::array<std::array<SlotButton, 11>, 11> cmdHand;  // [hand 1..10][index 1..10]
  std::array<std::int16_t, 11> NextFreeSlot{};         // [hand 1..10], 1..11; [0] unused
  std::uint64_t Rev = 0;  // raised whenever a button or NextFreeSlot may have changed
};

// One hand as an undo step keeps it: its slots, their buttons and its next
// free slot.
struct HandLine {
  std::array<HandSlot, kHandSlots> Slots;
  std::array<SlotButton, 11> Buttons;  // [index 1..10]
  std::int16_t NextFree = 1;
  bool operator==(const HandLine&) const = default;
};

// Class names by hand (0..9) and slot (0..9); an empty text leaves the slot empty.
using DefaultHandTable = std::array<std::array<std::string_view, kHandSlots>, kHandCount>;
// The entries read for each hand: the value of each slot, "None" when empty.
using HandEntryTable = std::array<std::array<std::string, kHandSlots>, kHandCount>;

class HandEditor {
 public:
  // edited: called whenever the user changed the hands (the configuration is
  // then neither saved nor exported).
  HandEditor(qen::Prompter& prompter, const Catalogue& catalogue, std::function<void(const EditNote&)> edited);

  const HandsState& state() const { return s_; }

  void ClearHandTable();
  // Every hand's next free slot back to button 1.
  void ResetNextFreeSlots();
  // The whole table, as a ConfigFile gives it (the buttons follow on the
  // next read).
  void ReplaceTable(const HandTable& hands);
  // Hand 1..10 as it stands, and put back as it stood (undo and redo).
  HandLine Line(int hand) const;
  void RestoreLine(int hand, const HandLine& line);

  // The hand reader: entries read from the game's configuration. An
  // artifact the catalogue lacks drops out and the later ones close up.
  void ReadHands(HandEntryTable entries);
  // The reader's close-up: entry and HandSlot (hand 0..9, slot c) move to
  // slot c - 1. Works on the entries read into memory.
  void ShiftHandEntry(std::array<std::string, kHandSlots>& entries, int hand, int c);
  // "Reset Hands": the default hands, with the keys the catalogue gives.
  void ResetHands(const DefaultHandTable& defaults);

  // hand 1..10, index 1..10; artifact: the one dragged (nullopt: none).
  bool HandHasArtifact(int hand, std::string_view className) const;
  void DropOnHandSlot(int hand, int index, const std::optional<ArtifactItem>& artifact);
  void ClickHandSlot(int hand, int index);
  void AppendToCurrentHand(int hand, const std::optional<ArtifactItem>& artifact);

 private:
  void Message(const std::string& text);
  // The class name an artifact takes in a hand; nullopt (after the message)
  // when the hand holds it already.
  std::optional<std::string> ClassToPlace(int hand, const ArtifactItem& artifact);

  qen::Prompter& prompter_;
  const Catalogue& catalogue_;
  std::function<void(const EditNote&)> edited_;
  HandsState s_;
};

}  // namespace vorna
