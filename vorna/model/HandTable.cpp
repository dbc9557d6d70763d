#include "model/HandTable.h"

#include "FixedText.h"

namespace vorna {

bool HandSlot::IsEmpty() const {
  const std::string name = qen::TrimBlanks(Class_Name);
  return name.empty() || name == "None";
}

void ClearHandTable(HandTable& table) {
  for (auto& hand : table)
    for (auto& slot : hand) slot = HandSlot{};
}

std::string HandOrderKey(int n) { return "VelithHandOrder[" + std::to_string(n) + "]"; }

std::string Field(std::string_view text, std::size_t width) { return qen::PadField(text, width); }

}  // namespace vorna
