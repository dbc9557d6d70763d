#pragma once
// Everything that asks the user something goes through a Prompter. The Qt
// implementation shows real dialogs; tests use ScriptedPrompter.
#include <optional>
#include <string>
#include <vector>

namespace qen {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct FileDialogSpec {
  // "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg": pairs of description and
  // pattern separated by vertical bars.
  std::string filter;
  int filterIndex = 1;           // 1-based entry preselected
  bool overwritePrompt = false;  // save dialogs: ask before replacing a file
  std::string title;             // empty: the toolkit's default
  std::string initialName;       // file name offered
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgAnswer Message(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons) = 0;
  // A question with buttons of its own captions, in order: the last is the
  // default (Enter) and answers Escape and closing the box, so a reflex
  // changes nothing when the last is the cautious answer. Gives the index of
  // the button chosen.
  virtual std::size_t Choose(const std::string& text, const std::string& title, MsgIcon icon,
                             const std::vector<std::string>& buttons) = 0;
  // nullopt on Cancel.
  virtual std::optional<std::string> OpenFile(const FileDialogSpec& spec) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogSpec& spec) = 0;
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // The folder dialog: the chosen folder, or an empty text on Cancel.
  virtual std::string PickFolder() = 0;
};

}  // namespace qen
