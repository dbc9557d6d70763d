#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "config/MainForm.h"
#include "model/DiskText.h"

namespace vorna {

namespace {
constexpr std::size_t kHandValueBuffer = 50;  // at most 49 characters arrive
}

void MainForm::LoadHands(std::string_view fileName) { LoadHandsFrom(GameProfile(fileName)); }

void MainForm::ShiftHandEntry(std::array<std::string, kHandSlots>& entries, int hand, int c) {
  if (c < 1 || c >= kHandSlots) return;
  entries[static_cast<std::size_t>(c - 1)] = entries[static_cast<std::size_t>(c)];
  auto& slots = s_.Hands[static_cast<std::size_t>(hand)];
  slots[static_cast<std::size_t>(c - 1)] = slots[static_cast<std::size_t>(c)];
}

void MainForm::LoadHandsFrom(const qen::ProfileDocument& doc) {
  const ArtifactCatalogue::Pin pin(catalogue_);  // one check of the catalogue for the whole read
  for (int h = 1; h <= kHandCount; ++h) s_.NextFreeSlot[static_cast<std::size_t>(h)] = 1;
  std::string bytes;
  for (int h = 0; h < kHandCount; ++h) {
    // The entries are read once; dropping an unknown artifact closes the
    // hand up in memory only, so reading never changes the file.
    std::array<std::string, kHandSlots> entries;
    for (int s = 0; s < kHandSlots; ++s) {
      bytes.clear();
      doc.Read(kHandSection, HandOrderKey(10 * h + s), "None", &bytes, kHandValueBuffer);
      // The platform's profile functions give a value up to its first NUL.
      entries[static_cast<std::size_t>(s)] = FromDisk(qen::FirstLine(bytes));
    }
    auto& buttons = s_.cmdHand[static_cast<std::size_t>(h + 1)];
    std::int16_t& nextFree = s_.NextFreeSlot[static_cast<std::size_t>(h + 1)];
    for (int s = 0; s < kHandSlots; ++s) {
      SlotButton& b = buttons[static_cast<std::size_t>(s + 1)];
      HandSlot& slot = s_.Hands[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
      for (;;) {
        const std::string& v = entries[static_cast<std::size_t>(s)];
        if (v == "None") {
          ClearSlotButton(b);
          slot = HandSlot{};
          if (s > 0) {
            if (buttons[static_cast<std::size_t>(s)].IsFilled()) {
              b.Visible = true;  // the place where the next artifact goes
              nextFree = static_cast<std::int16_t>(s + 1);
            } else {
              b.Visible = false;
            }
          } else {
            b.Visible = true;
          }
          break;
        }
        const std::string className = qen::TrimBlanks(v);
        const std::string key(catalogue_.TrimmedKeyName(className, s_.gLastRecord));  // GetKeyName, trimmed
        if (!key.empty()) {
          ++nextFree;
          SetSlotButton(b, key, className);
          slot.Class_Name = Field(b.Tag, kNameWidth);
          slot.Key_Name = Field(key, kNameWidth);
          break;
        }
        // Not in the catalogue: drop it; the later entries move up and the
        // slot is read again.
        for (int c = s + 1; c < kHandSlots; ++c) ShiftHandEntry(entries, h, c);
        entries[kHandSlots - 1] = "None";
      }
    }
  }
  Touch(kHands | kFlags);
}

}  // namespace vorna
