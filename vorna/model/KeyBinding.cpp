#include "model/KeyBinding.h"

namespace vorna {

void ClearKeyTable(KeyBindingTable& table) {
  for (auto& binding : table) binding = KeyBinding{};
}

}  // namespace vorna
