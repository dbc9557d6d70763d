#pragma once
// VORNA started on a fresh installation (see ProgramFixtures.h) with a
// scripted prompter: what the fault and hostile-input tests drive.
#include <memory>
#include <string>

#include "ProgramFixtures.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "config/ConfigFile.h"
#include "form/MainForm.h"

namespace qen::robustness {

struct VornaSession {
  qen::test::TempDir dir;
  std::string root = dir.path();
  qen::ScriptedPrompter prompter;
  std::unique_ptr<vorna::MainForm> form;

  // prepare runs on the installation before the program starts.
  template <typename Prepare>
  explicit VornaSession(Prepare&& prepare) {
    MakeVornaInstall(root);
    WriteFileBytes(root + "app/full.cfg", FullConfigFileBytes());
    prepare(root);
    Start();
  }
  VornaSession() : VornaSession([](const std::string&) {}) {}

  void Start() {
    form = std::make_unique<vorna::MainForm>(prompter, root + "app/");
    form->StartUp();
  }
  const vorna::FormState& state() const { return form->state(); }
  const vorna::CatalogueState& catalogue() const { return form->catalogue().state(); }

  // The whole model in one comparable text: its ConfigFile.
  std::string Model() const { return vorna::FormatConfigFile(form->hands().state().Hands, form->keys().state().Keys); }
  std::string Flags() const {
    return std::string("saved=") + (state().ConfigSaved ? "1" : "0") + " exported=" +
           (state().ConfigExported ? "1" : "0") + " cfg=" + state().CurrentCfgFile + " ini=" + state().gCurrentINI +
           " records=" + std::to_string(catalogue().gLastRecord);
  }
  std::size_t MessageCount() const { return prompter.Messages().size(); }
};

}  // namespace qen::robustness
