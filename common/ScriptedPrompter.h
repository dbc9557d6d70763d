#pragma once
// A Prompter for tests: records every question and gives scripted answers.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Prompter.h"

namespace qen {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string kind;  // "message", "choice", "open", "save", "input", "folder"
    std::string text;  // message text or input prompt
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    FileDialogSpec spec;  // for "open" and "save"
    std::vector<std::string> captions;  // for "choice"
  };

  // Answers are taken in order; when none is left, messages answer Ok (or No
  // for Yes/No questions) and dialogs answer Cancel.
  std::deque<MsgAnswer> answers;
  std::deque<std::size_t> choices;  // Choose: the button's index (none left: the last button)
  std::deque<std::optional<std::string>> files;   // open and save dialogs
  std::deque<std::optional<std::string>> inputs;  // input boxes
  std::deque<std::string> folders;                // folder dialog ("" = Cancel)
  std::vector<Shown> shown;

  MsgAnswer Message(const std::string& text, const std::string& title, MsgIcon icon,
                    MsgButtons buttons) override;
  std::size_t Choose(const std::string& text, const std::string& title, MsgIcon icon,
                     const std::vector<std::string>& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string PickFolder() override;

  std::vector<std::string> Messages() const;  // texts of the message boxes and choices, in order
};

}  // namespace qen
