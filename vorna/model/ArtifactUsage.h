#pragma once
// Where an artifact is used now: the hand slots that hold it and the keys
// whose bindings name it, as one line for the artifact list's tooltip and the
// description area.
#include <span>
#include <string>
#include <string_view>

#include "model/HandTable.h"
#include "model/KeyBinding.h"

namespace vorna {

inline constexpr std::string_view kNotUsedYet = "Not used yet";

// "Hand 3 slot 2; keys: Right Mouse (slot 1), F9": hands in order with their
// slots, then the keys in key list order, a key of artifacts with the
// positions that fire it, a Select key by its name alone. "Not used yet"
// when nothing names it. classNames: the class names the artifact goes by (a
// slot holds its picture's class, a Select binding its catalogue record's);
// names are compared without surrounding blanks, case counting, and a blank
// name matches nothing.
std::string ArtifactUsage(const HandTable& hands, const KeyBindingTable& keys,
                          std::span<const std::string_view> classNames);

}  // namespace vorna
