#include "form/StartUpAhead.h"

#include <system_error>

#include "form/MainForm.h"

namespace vorna {

StartUpAhead::StartUpAhead(OwnFolders folders)
    : folders_(std::move(folders)), prompter_(std::make_unique<qen::PassOnPrompter>()) {
  auto start = [folder = folders_, prompter = prompter_.get()]() -> std::unique_ptr<MainForm> {
    try {
      auto form = std::make_unique<MainForm>(*prompter, folder);
      form->StartUp();
      return form;
    } catch (...) {
      // It must ask (or failed): started again where it can ask, or fail
      // as it would have.
      return nullptr;
    }
  };
  try {
    ahead_ = std::async(std::launch::async, std::move(start));
  } catch (const std::system_error&) {
    // No thread to be had: Take() starts it.
  }
}

StartUpAhead::~StartUpAhead() {
  if (ahead_.valid()) ahead_.wait();
}

StartUpAhead::Started StartUpAhead::Take(qen::Prompter& prompter) {
  Started started;
  if (ahead_.valid()) started.form = ahead_.get();
  prompter_->PassTo(prompter);
  started.ahead = started.form != nullptr;
  if (!started.ahead) {
    started.form = std::make_unique<MainForm>(*prompter_, folders_);
    started.form->StartUp();
  }
  started.prompter = std::move(prompter_);
  return started;
}

}  // namespace vorna
