/*
 * Builds the text that a key binding puts into the game's configuration. The bind type decides how
 * many slots count: a whole sequence of artifacts, the first two commands joined by a space, or
 * the first command alone.
 */
#include "config/BindingValue.h"

#include "FixedText.h"

namespace vorna {

void AppendUseCommand(std::string& value, std::string_view className) {
  if (className.empty()) {
    value += "OnRelease CeaseUsingVelith";
    return;
  }
  value += "UseSpecifiedVelith ";
  value += className;
  value += " | ";
}

std::string BindingValue(const KeyBinding& binding) {
  const auto& slots = binding.Slots;
  switch (binding.BindType) {
    case BindType::UseSpecifiedVelith: {
      std::string value;
      for (const auto& slot : slots) {
        if (qen::IsBlankField(slot.Param)) break;  // the sequence ends at the first blank key
        const std::string name = qen::TrimBlanks(slot.Command);
        if (name.empty()) break;
        AppendUseCommand(value, name);
      }
      // The empty name adds the closing release command. Slots A and B give "UseSpecifiedVelith A
      // | UseSpecifiedVelith B | OnRelease CeaseUsingVelith".
      AppendUseCommand(value, {});
      return value;
    }
    case BindType::Talk:
    case BindType::Select:
      return qen::TrimBlanks(slots[0].Command) + " " + qen::TrimBlanks(slots[1].Command);
    case BindType::None:
    case BindType::Action:
    case BindType::SelectHand:
      break;
  }
  return qen::TrimRightBlanks(slots[0].Command);
}

}  // namespace vorna
