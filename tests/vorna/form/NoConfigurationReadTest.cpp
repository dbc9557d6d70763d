// A game folder whose System folder holds no User.ini yet (the game was never
// started): VORNA says "Invalid Qen Path!", the user cancels the folder
// dialog, and works on the empty model.
#include <gtest/gtest.h>

#include <filesystem>

#include "FixedText.h"
#include "VornaFixture.h"
#include "config/ConfigFile.h"
#include "model/ForeignChange.h"
#include "model/KeyTable.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

class NoConfigurationRead : public test::VornaTest {
 protected:
  void SetUp() override {
    fs::remove(UserIni());
    Start();
    ASSERT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
    ASSERT_EQ(st().gCurrentINI, "");
    prompter = qen::ScriptedPrompter();
  }
  void BindF9ToJump() {
    form->keys().ShowKeyBinding(RowOf("F9"));
    form->keys().ChooseBindType(static_cast<int>(BindType::Action));
    ASSERT_TRUE(form->keys().ActionTextChanged("Jump"));
  }
  std::size_t Questions() const {
    std::size_t n = 0;
    for (const auto& s : prompter.shown) n += s.kind == "choice" && s.text == kChangedElsewhereQuestion;
    return n;
  }
};

// The game then makes its User.ini (its first start), under either case of
// the name: it is the game's file now, and an export asks before it replaces it.
TEST_F(NoConfigurationRead, AUserIniTheGameMadeSinceIsNotOverwrittenWithoutAsking) {
  for (const char* name : {"User.ini", "user.ini"}) {
    SCOPED_TRACE(name);
    const std::string game = "[Engine.Input]\r\nF9=Fire\r\n[QEN.QENPlayer]\r\nVelithHandOrder[0]=ClassA\r\n";
    WriteFile(SystemDir() + name, game);
    prompter = qen::ScriptedPrompter();
    prompter.choices = {2};  // Cancel
    form->Export();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(ReadFile(SystemDir() + name), game);
    fs::remove(SystemDir() + name);
  }
  // While there is still no file, the export makes one without asking.
  prompter = qen::ScriptedPrompter();
  form->Export();
  EXPECT_EQ(Questions(), 0u);
  EXPECT_TRUE(qen::FileExists(UserIni()));
}

// The game folder had no System folder at all: the game makes it, under any
// case, with its file.
class NoSystemFolder : public test::VornaTest {};

TEST_F(NoSystemFolder, AUserIniTheGameMadeSinceIsNotOverwrittenWithoutAsking) {
  for (const char* made : {"System/User.ini", "system/user.ini", "SYSTEM/User.ini"}) {
    SCOPED_TRACE(made);
    for (const char* folder : {"System", "system", "SYSTEM"}) fs::remove_all(GameDir() + folder);
    prompter = qen::ScriptedPrompter();
    Start();
    ASSERT_EQ(prompter.Messages(), std::vector<std::string>{"Invalid Qen Path!"});
    const std::string game = "[Engine.Input]\r\nF9=Fire\r\n";
    const std::string path = GameDir() + made;
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, game);
    prompter = qen::ScriptedPrompter();
    prompter.choices = {2};  // Cancel
    form->Export();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kChangedElsewhereQuestion);
    EXPECT_EQ(ReadFile(path), game);
  }
}

// A binding made before any configuration was read is exported and saved
// like any other.
TEST_F(NoConfigurationRead, BindingsEditedBeforeAnyReadAreExportedAndSaved) {
  BindF9ToJump();
  form->Export();
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
  const std::string written = ReadFile(UserIni());
  EXPECT_NE(written.find("\r\nF9=Jump\r\n"), std::string::npos) << written;
  // Every key has its line, as after an export of a configuration read from the game.
  std::size_t keyLines = 0;
  for (const auto& k : KeyTable()) keyLines += written.find("\r\n" + std::string(k.ConfigKey) + "=") != std::string::npos;
  EXPECT_EQ(keyLines, KeyTable().size());

  ASSERT_TRUE(form->SaveCfgFile(tmp.path() + "bound.cfg"));
  form->keys().ShowKeyBinding(RowOf("F9"));
  form->keys().ChooseBindType(static_cast<int>(BindType::None));
  ASSERT_TRUE(form->OpenCfgFile(tmp.path() + "bound.cfg"));
  const KeyBinding& f9 = ks().Keys[static_cast<std::size_t>(RowOf("F9") - 1)];
  EXPECT_EQ(f9.BindType, BindType::Action);
  EXPECT_EQ(qen::TrimBlanks(f9.Slots[0].Command), "Jump");
}

// A configuration file saved with records that name no key (as this state
// used to save them) still gives each binding to the key of its place.
TEST_F(NoConfigurationRead, RecordsWithoutAKeyBelongToTheirPlace) {
  BindF9ToJump();
  KeyBindingTable keys = ks().Keys;
  for (auto& binding : keys) binding.ConfigKey = std::string(kConfigKeyWidth, ' ');
  WriteFile(tmp.path() + "old.cfg", FormatConfigFile(hs().Hands, keys));
  ASSERT_TRUE(form->OpenCfgFile(tmp.path() + "old.cfg"));
  const KeyBinding& f9 = ks().Keys[static_cast<std::size_t>(RowOf("F9") - 1)];
  EXPECT_EQ(qen::TrimBlanks(f9.ConfigKey), "F9");
  EXPECT_EQ(qen::TrimBlanks(f9.Slots[0].Command), "Jump");
}

}  // namespace
}  // namespace vorna
