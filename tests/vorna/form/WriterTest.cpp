#include <gtest/gtest.h>

#include <filesystem>

#include "AtomicFile.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "VornaFixture.h"
#include "keys/BindingValue.h"
#include "config/DefaultHands.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

class Writer : public test::VornaTest {};

const std::string kSample =
    "; the player's own comment\r\n[Engine.Engine]\r\nRenderDevice=Soft\r\n" +
    InputSection({{"LeftMouse", "Fire"}, {"Enter", "Say hi"}, {"A", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
                  {"B", "Select VelithInvHeal"}, {"Unrelated", "keep me"}}) +
    HandSection({{0, "ClassA"}, {1, "ClassB"}, {12, "VelithInvFireball"}, {99, "None"}}) + "[Other]\r\nx=1\r\n";

TEST_F(Writer, OneSaveGivesTheBytesOf264SingleWrites) {
  WriteUserIni(kSample);
  Start();
  // The same model written one value at a time, as the per-call API would.
  WriteFile(SystemDir() + "Single.ini", kSample);
  for (int n = 0; n < 100; ++n) {
    std::string v = qen::TrimBlanks(hs().Hands[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)].Class_Name);
    ASSERT_TRUE(qen::WriteProfileString(SystemDir() + "Single.ini", "QEN.QENPlayer", HandOrderKey(n), v.empty() ? "None" : v));
  }
  for (const KeyBinding& b : ks().Keys)
    ASSERT_TRUE(qen::WriteProfileString(SystemDir() + "Single.ini", "Engine.Input", qen::TrimBlanks(b.ConfigKey), BindingValue(b)));

  EXPECT_TRUE(form->WriteToIni("User.ini"));
  EXPECT_EQ(ReadFile(UserIni()), ReadFile(SystemDir() + "Single.ini"));
  EXPECT_NE(ReadFile(UserIni()).find("Unrelated=keep me"), std::string::npos);
  EXPECT_NE(ReadFile(UserIni()).find("; the player's own comment"), std::string::npos);
  EXPECT_TRUE(prompter.shown.empty());  // no confirmation outside the export command
}

TEST_F(Writer, ExportConfirmsAndSetsTheFlag) {
  WriteUserIni(HandSection({{0, "ClassA"}}));
  Start();
  form->hands().ClickHandSlot(1, 1);
  ASSERT_FALSE(st().ConfigExported);
  form->Export();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(st().ConfigSaved);
  EXPECT_FALSE(st().Exporting);
  EXPECT_EQ(st().gCurrentINI, "User.ini");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Your configuration has been exported!");
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(prompter.shown[0].icon, qen::MsgIcon::None);
  // An empty HandTable writes None to all 100 hand keys.
  for (int n = 0; n < 100; ++n)
    EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", HandOrderKey(n), "?", 50), "None") << n;
}

TEST_F(Writer, ExportIntoAReadOnlyFolderReportsOnceAndKeepsTheFile) {
  WriteUserIni(kSample);
  Start();
  form->hands().ClickHandSlot(1, 1);
  qen::SetAtomicWriteFailAfterBytes(0);
  form->Export();
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(ReadFile(UserIni()), kSample);
  EXPECT_FALSE(st().ConfigExported);
  ASSERT_EQ(prompter.shown.size(), 1u);  // one box, not one per entry, and no confirmation
  const auto& box = prompter.shown[0];
  EXPECT_EQ(box.text.substr(0, box.text.find('\n')), "Error writing to user.ini");
  EXPECT_NE(box.text.find(UserIni()), std::string::npos);
  EXPECT_GT(box.text.size(), box.text.find(UserIni()) + UserIni().size() + 2);  // and the reason
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(box.icon, qen::MsgIcon::Critical);
  EXPECT_EQ(box.buttons, qen::MsgButtons::Ok);
}

// A game folder whose System folder holds no user.ini leaves no file name
// to export to: the export questions at Exit and Open then mean User.ini.
TEST_F(Writer, ExportWithoutAConfigurationFileNameWritesUserIni) {
  std::filesystem::remove(UserIni());
  prompter.folders.push_back("");  // Cancel after "Invalid Qen Path!"
  Start();
  ASSERT_EQ(st().Game.gQenPath, GameDir());
  ASSERT_EQ(st().gCurrentINI, "");
  Drag("k_ArtA");
  form->DropOnHandSlot(1, 1);
  ASSERT_FALSE(st().ConfigExported);
  prompter = qen::ScriptedPrompter();
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};  // save? no; export? yes
  form->Exit();
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_TRUE(prompter.Messages().empty() || prompter.Messages().back().find("Error") == std::string::npos);
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", HandOrderKey(0), "?", 50), "ClassA");
  EXPECT_FALSE(qen::FileExists(GameDir() + "System/System"));
}

// The export never writes over a folder: the usual message, flag clear.
TEST_F(Writer, ExportOntoAFolderFailsWithTheUsualMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // answers of the folder dialog after start-up
    std::string target;                // the folder standing where the file would go
  } cases[] = {
      // A chosen folder without user.ini, kept in memory after Cancel: its
      // System folder does not exist, so nothing may appear in its place.
      {"missing System folder", {"game/system", ""}, "game/system/System"},
      {"User.ini is a folder", {}, "game/System/User.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmp.MakeDir("game/system");
    if (std::string(c.name) == "User.ini is a folder") {
      std::filesystem::remove(UserIni());
      tmp.MakeDir("game/System/User.ini");
    }
    prompter = qen::ScriptedPrompter();
    prompter.folders.push_back("");
    Start();
    prompter = qen::ScriptedPrompter();
    for (const auto& f : c.folders) prompter.folders.push_back(f.empty() ? f : tmp.path() + f);
    if (!c.folders.empty()) form->SelectGameFolder();
    Drag("k_ArtA");
    form->DropOnHandSlot(1, 1);
    prompter = qen::ScriptedPrompter();
    prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};
    form->Exit();
    EXPECT_FALSE(st().ConfigExported);
    ASSERT_EQ(prompter.Messages().size(), 3u);  // save? export? and the error
    EXPECT_EQ(prompter.Messages()[2].substr(0, 25), "Error writing to user.ini");
    EXPECT_FALSE(qen::FileExists(tmp.path() + c.target));
  }
}

TEST_F(Writer, ResetHandsThenExportWritesTheDefaults) {
  WriteUserIni(kSample);
  Start();
  form->ResetHands();
  form->Export();
  const auto& defaults = DefaultHands();
  int named = 0;
  for (int n = 0; n < 100; ++n) {
    const std::string_view d = defaults[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)];
    if (!d.empty()) ++named;
    EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", HandOrderKey(n), "?", 50), d.empty() ? "None" : std::string(d)) << n;
  }
  EXPECT_EQ(named, 41);
}

TEST_F(Writer, ValuesOfTheModelReachTheFile) {
  WriteUserIni(kSample);
  Start();
  form->Export();
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"LeftMouse", "Fire"}, {"Enter", "Say hi"},
               {"A", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | OnRelease CeaseUsingVelith"},
               {"B", "Select VelithInvHeal"}, {"Tab", ""}};
  for (const auto& c : cases) EXPECT_EQ(qen::ReadProfileString(UserIni(), "Engine.Input", c.key, "?", 255), c.value) << c.key;
  // An unbound key stays in the file with nothing after the equals sign.
  EXPECT_NE(ReadFile(UserIni()).find("\r\nTab=\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vorna
