// The writes of the two programs, driven through their main forms as a user
// would: each child starts the program on the installation the test laid
// out, brings it to the moment before the command, and the command is the
// write that gets killed.
#include <memory>
#include <stdexcept>

#include "CrashOpsRegistry.h"
#include "MainForm.h"
#include "ProgramFixtures.h"
#include "ScriptedPrompter.h"
#include "config/ConfigFile.h"
#include "form/MainForm.h"

namespace qen::robustness {
namespace {

// The form and its prompter live as long as the write that uses them.
struct Vorna {
  qen::ScriptedPrompter prompter;
  vorna::MainForm form;
  explicit Vorna(const std::string& folder) : form(prompter, folder + "app/") {
    // The copy of User.ini kept before the first write is named by the time:
    // every run of the same write makes the same files.
    form.config().Backups().clock = [] { return std::time_t{1767225600}; };
    form.StartUp();
    if (form.state().gCurrentINI.empty()) throw std::runtime_error("VORNA did not find the game");
  }
  void OpenFullConfiguration(const std::string& folder) {
    if (!form.OpenCfgFile(folder + "app/full.cfg")) throw std::runtime_error("the full configuration did not open");
  }
};

class VornaOp : public CrashOp {
 public:
  explicit VornaOp(int extraCatalogueRecords = 0) : extra_(extraCatalogueRecords) {}
  void Setup(const std::string& folder) const override {
    MakeVornaInstall(folder, extra_);
    WriteFileBytes(folder + "app/full.cfg", FullConfigFileBytes());
  }

 private:
  int extra_;
};

// "&Use these settings" after opening the largest configuration: all 264
// values into the game's User.ini in one save.
class VornaExport : public VornaOp {
 public:
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto v = std::make_shared<Vorna>(folder);
    v->OpenFullConfiguration(folder);
    // The campaign puts the old User.ini back before each write, as another
    // program would: every copy answers the question with "Export".
    v->prompter.choices = {0};
    return [v] {
      v->form.Export();
      return v->form.state().ConfigExported;
    };
  }
};

// "&Save" of the largest configuration over an existing ConfigFile.
class VornaConfigSave : public VornaOp {
 public:
  void Setup(const std::string& folder) const override {
    VornaOp::Setup(folder);
    vorna::HandTable hands;
    vorna::KeyBindingTable keys;
    WriteFileBytes(folder + "app/saved.cfg", vorna::FormatConfigFile(hands, keys));
  }
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto v = std::make_shared<Vorna>(folder);
    v->OpenFullConfiguration(folder);
    const std::string path = folder + "app/saved.cfg";
    return [v, path] { return v->form.SaveCfgFile(path); };
  }
};

// Add Artifact into a catalogue of some thousand records.
class VornaCatalogueAppend : public VornaOp {
 public:
  VornaCatalogueAppend() : VornaOp(2000) {}
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto v = std::make_shared<Vorna>(folder);
    const auto records = v->form.catalogue().state().gLastRecord;
    v->form.catalogue().OpenAddArtifact();
    if (!v->form.catalogue().SetAddArtifactName("Crash Test") || !v->form.catalogue().SetAddArtifactClassName("VelithInvCrashTest"))
      throw std::runtime_error("the Add Artifact dialog refused the names");
    return [v, records] {
      v->form.AddArtifactAdd();
      return v->form.catalogue().state().gLastRecord == records + 1;
    };
  }
};

// Delete Artifact of the first listed artifact, which the open configuration
// uses, so the hands and keys follow the deletion.
class VornaCatalogueDelete : public VornaOp {
 public:
  VornaCatalogueDelete() : VornaOp(2000) {}
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto v = std::make_shared<Vorna>(folder);
    v->OpenFullConfiguration(folder);
    const auto records = v->form.catalogue().state().gLastRecord;
    v->form.catalogue().OpenDeleteArtifact();
    v->form.catalogue().SelectDeleteEntry(0);
    return [v, records] {
      v->form.DeleteArtifactDelete();
      return v->form.catalogue().state().gLastRecord == records - 1;
    };
  }
};

class NoStart : public tarnhold::ProcessStarter {
 public:
  bool StartDetached(const tarnhold::ProcessRequest&, std::string*) override { return true; }
};

struct Tarnhold {
  qen::ScriptedPrompter prompter;
  NoStart starter;
  tarnhold::MainForm form;
  explicit Tarnhold(const std::string& folder) : form(prompter, starter, folder + "tarnhold/") {
    UseStandInWine(folder);
    form.Startup();
  }
};

// A start of the Arena server over an existing profile: the listed keys
// change in place, every other line stays.
class TarnholdArenaStart : public CrashOp {
 public:
  void Setup(const std::string& folder) const override {
    MakeTarnholdInstall(folder);
    WriteFileBytes(folder + "game/System/Arena.ini", ReadFileBytes(folder + "game/System/qen.ini") +
                                                         "\r\n[Engine.GameInfo]\r\nMaxPlayers=99\r\n");
  }
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto t = std::make_shared<Tarnhold>(folder);
    t->form.Controls().SetText(tarnhold::TextBox::ArenaServerName, "Crash Arena");
    t->form.Controls().SetText(tarnhold::TextBox::ArenaAdminPassword, "secret");
    return [t] { return t->form.StartServer(tarnhold::Mode::Arena); };
  }
};

// A first start of the Citadel server in the restart loop: the profile is
// made from qen.ini and the loop batch file is written.
class TarnholdCitadelLoopStart : public CrashOp {
 public:
  void Setup(const std::string& folder) const override { MakeTarnholdInstall(folder); }
  std::function<bool()> Prepare(const std::string& folder) const override {
    auto t = std::make_shared<Tarnhold>(folder);
    t->form.Controls().SetText(tarnhold::TextBox::CitadelServerName, "Crash Citadel");
    t->form.Controls().SetLoopChecked(tarnhold::Mode::Citadel, true);
    return [t] { return t->form.StartServer(tarnhold::Mode::Citadel); };
  }
};

}  // namespace

std::unique_ptr<CrashOp> MakeProgramCrashOp(std::string_view name) {
  if (name == "vorna-export") return std::make_unique<VornaExport>();
  if (name == "vorna-config-save") return std::make_unique<VornaConfigSave>();
  if (name == "vorna-catalogue-append") return std::make_unique<VornaCatalogueAppend>();
  if (name == "vorna-catalogue-delete") return std::make_unique<VornaCatalogueDelete>();
  if (name == "tarnhold-arena-start") return std::make_unique<TarnholdArenaStart>();
  if (name == "tarnhold-citadel-loop-start") return std::make_unique<TarnholdCitadelLoopStart>();
  return nullptr;
}

}  // namespace qen::robustness
