#pragma once
// KeyBinding -> the value written under its key in [Engine.Input]. The same
// grammar is read back by the key reader.
#include <optional>
#include <string>
#include <string_view>

#include "model/KeyBinding.h"

namespace vorna {

// Appends "UseSpecifiedVelith <className> | " (an empty class name too), or
// the closing word "OnRelease CeaseUsingVelith" when no class name is given.
void AppendUseCommand(std::string& value, std::optional<std::string_view> className);

// The value for a binding (UTF-8).
std::string BindingValue(const KeyBinding& binding);

}  // namespace vorna
