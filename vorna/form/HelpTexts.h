#pragma once
// What the help bar shows while the pointer moves over a control.
#include <optional>
#include <string>
#include <string_view>

namespace vorna {

// The help text for a control by its name ("cmdHand3", "lstKeyBindings",
// "chkAdvanced", "frmMain" ...): a text, an empty text (the bar is emptied),
// or nullopt for controls that leave the bar as it is (the drop-downs).
std::optional<std::string> HelpTextFor(std::string_view controlName);

// The help bar after a write that kept a copy of the content it replaced, in
// folder.
std::string KeptCopyText(const std::string& folder);

}  // namespace vorna
