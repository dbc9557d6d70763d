#pragma once
// A prompter for work done ahead on another thread: until it is told whom to
// pass questions to, anything that would ask the user throws MustAsk and so
// stops the work (which is then done again where the user can be asked);
// from then on every question goes to that prompter.
#include "Prompter.h"

namespace qen {

class PassOnPrompter : public Prompter {
 public:
  struct MustAsk {};

  // From now on questions go to target. Call it on the thread that asks, once
  // the work ahead has ended.
  void PassTo(Prompter& target) { target_ = &target; }

  MsgAnswer Message(const std::string& text, const std::string& title, MsgIcon icon,
                    MsgButtons buttons) override;
  std::size_t Choose(const std::string& text, const std::string& title, MsgIcon icon,
                     const std::vector<std::string>& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string PickFolder() override;

 private:
  Prompter& Target() const;
  Prompter* target_ = nullptr;
};

}  // namespace qen
