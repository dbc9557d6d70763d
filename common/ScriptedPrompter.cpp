#include "ScriptedPrompter.h"

namespace qen {

namespace {
ScriptedPrompter::Shown Box(const char* kind, const std::string& text, const std::string& title, MsgIcon icon) {
  ScriptedPrompter::Shown s;
  s.kind = kind;
  s.text = text;
  s.title = title;
  s.icon = icon;
  return s;
}
}  // namespace

MsgAnswer ScriptedPrompter::Message(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons) {
  Shown s = Box("message", text, title, icon);
  s.buttons = buttons;
  shown.push_back(std::move(s));
  if (answers.empty()) return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  const MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

std::size_t ScriptedPrompter::Choose(const std::string& text, const std::string& title, MsgIcon icon,
                                     const std::vector<std::string>& buttons) {
  Shown s = Box("choice", text, title, icon);
  s.captions = buttons;
  shown.push_back(std::move(s));
  const std::size_t last = buttons.empty() ? 0 : buttons.size() - 1;
  if (choices.empty()) return last;
  const std::size_t a = choices.front();
  choices.pop_front();
  return a;
}

namespace {
std::optional<std::string> TakeFile(std::deque<std::optional<std::string>>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<std::string> a = std::move(queue.front());
  queue.pop_front();
  return a;
}
}  // namespace

std::optional<std::string> ScriptedPrompter::OpenFile(const FileDialogSpec& spec) {
  Shown s;
  s.kind = "open";
  s.title = spec.title;
  s.spec = spec;
  shown.push_back(std::move(s));
  return TakeFile(files);
}

std::optional<std::string> ScriptedPrompter::SaveFile(const FileDialogSpec& spec) {
  Shown s;
  s.kind = "save";
  s.title = spec.title;
  s.spec = spec;
  shown.push_back(std::move(s));
  return TakeFile(files);
}

std::optional<std::string> ScriptedPrompter::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText) {
  Shown s;
  s.kind = "input";
  s.text = prompt;
  s.title = title;
  s.spec.initialName = defaultText;
  shown.push_back(std::move(s));
  return TakeFile(inputs);
}

std::string ScriptedPrompter::PickFolder() {
  Shown s;
  s.kind = "folder";
  shown.push_back(std::move(s));
  if (folders.empty()) return {};
  std::string a = std::move(folders.front());
  folders.pop_front();
  return a;
}

std::vector<std::string> ScriptedPrompter::Messages() const {
  std::vector<std::string> out;
  for (const Shown& s : shown) {
    if (s.kind == "message" || s.kind == "choice") out.push_back(s.text);
  }
  return out;
}

}  // namespace qen
