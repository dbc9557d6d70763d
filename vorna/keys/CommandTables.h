#pragma once
// The fixed choice lists of the binding editor panel.
#include <string>
#include <vector>

namespace vorna {

// The six bind type words in BindType order (cboBindType, not sorted).
const std::vector<std::string>& BindTypeEntries();
// "SelectHand 0" to "SelectHand 9" (cboSelectHands, not sorted).
const std::vector<std::string>& HandEntries();
// The ordinary set (63) and the advanced set (86), in the order they are added.
const std::vector<std::string>& OrdinaryActions();
const std::vector<std::string>& AdvancedActions();

}  // namespace vorna
