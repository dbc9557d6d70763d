/*
 * Resets each key record, then refills its ConfigKey from the same KeyTable entry, which the reset
 * blanked.
 */
#include "model/KeyBinding.h"

#include "model/HandTable.h"
#include "model/KeyTable.h"

namespace vorna {

void ClearKeyTable(KeyBindingTable& table) {
  for (std::size_t r = 0; r < table.size(); ++r) {
    table[r] = KeyBinding{};
    table[r].ConfigKey = Field(KeyTable()[r].ConfigKey, kConfigKeyWidth);
  }
}

}  // namespace vorna
