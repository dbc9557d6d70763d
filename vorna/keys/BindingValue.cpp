#include "keys/BindingValue.h"

#include "FixedText.h"

namespace vorna {

void AppendUseCommand(std::string& value, std::optional<std::string_view> className) {
  if (!className) {
    value += "OnRelease CeaseUsingVelith";
    return;
  }
  value += "UseSpecifiedVelith ";
  value += *className;
  value += " | ";
}

std::string BindingValue(const KeyBinding& binding) {
  const auto& slots = binding.Slots;
  switch (binding.BindType) {
    case BindType::UseSpecifiedVelith: {
      std::string value;
      for (const auto& slot : slots) {
        // The sequence ends at the first blank key, and only there: a slot
        // with a key but no class name still gives its piece, so the
        // artifacts after it are kept (the reader drops the empty one).
        if (qen::IsBlankField(slot.Param)) break;
        AppendUseCommand(value, qen::TrimBlanks(slot.Command));
      }
      AppendUseCommand(value, std::nullopt);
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
