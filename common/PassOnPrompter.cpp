/*
 * Each override gets its prompter from Target() and hands arguments and result through unchanged,
 * so whether to throw or ask is decided in one place.
 */
#include "PassOnPrompter.h"

namespace qen {

Prompter& PassOnPrompter::Target() const {
  // MustAsk has no base class, so a handler for std::exception does not catch it; the caller must
  // name it.
  if (target_ == nullptr) throw MustAsk{};
  return *target_;
}

MsgAnswer PassOnPrompter::Message(const std::string& text, const std::string& title, MsgIcon icon,
                                  MsgButtons buttons) {
  return Target().Message(text, title, icon, buttons);
}

std::size_t PassOnPrompter::Choose(const std::string& text, const std::string& title, MsgIcon icon,
                                   const std::vector<std::string>& buttons) {
  return Target().Choose(text, title, icon, buttons);
}

std::optional<std::string> PassOnPrompter::OpenFile(const FileDialogSpec& spec) { return Target().OpenFile(spec); }

std::optional<std::string> PassOnPrompter::SaveFile(const FileDialogSpec& spec) { return Target().SaveFile(spec); }

std::optional<std::string> PassOnPrompter::InputBox(const std::string& prompt, const std::string& title,
                                                    const std::string& defaultText) {
  return Target().InputBox(prompt, title, defaultText);
}

// Without a target this throws too, so an empty string can only be the target's own answer.
std::string PassOnPrompter::PickFolder() { return Target().PickFolder(); }

}  // namespace qen
