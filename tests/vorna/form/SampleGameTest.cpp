#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AtomicFile.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "VornaFixture.h"
#include "form/MainForm.h"

namespace vorna {
namespace {

// The shipped catalogue source: "class, display name, image key" a line.
std::vector<test::Artifact> ShippedCatalogue() {
  std::vector<test::Artifact> out;
  std::ifstream in(std::string(QEN_SOURCE_DIR) + "/assets/artifacts.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ',')) fields.push_back(qen::TrimBlanks(f));
    if (fields.size() == 3) out.push_back({fields[0], fields[1], fields[2]});
  }
  return out;
}

// A copy of the sample game in tmp/game, and a program folder tmp/app with
// the catalogue and VORNA.ini naming the game.
void CopySampleGame(qen::test::TempDir& tmp, const std::vector<test::Artifact>& catalogue) {
  tmp.MakeDir("app");
  tmp.MakeDir("game");
  qen::test::CopyTree(qen::test::SampleGameDir(), tmp.path() + "game");
  tmp.Write("app/Artifact.dat", test::CatalogueBytes(catalogue));
  tmp.Write("app/VORNA.ini", "\"" + tmp.path() + "game/\",\"0\"\r\n");
}

TEST(SampleGame, StartsShowsAndExportsWithoutSurprises) {
  const auto catalogue = ShippedCatalogue();
  if (!qen::FileExists(qen::test::SampleGameDir() + "/System/User.ini") || catalogue.empty())
    GTEST_SKIP() << "sample game or catalogue source not present";
  qen::test::TempDir tmp;
  CopySampleGame(tmp, catalogue);
  const std::string userIni = qen::ResolveNoCase(tmp.path() + "game/", {"System", "User.ini"});
  const std::string before = tmp.Read("game/System/" + qen::FindEntryNoCase(tmp.path() + "game/System", "user.ini"));

  qen::ScriptedPrompter prompter;
  MainForm form(prompter, tmp.path() + "app");
  form.StartUp();
  const FormState& st = form.state();
  const CatalogueState& cs = form.catalogue().state();
  const HandsState& hs = form.hands().state();
  const KeysState& ks = form.keys().state();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(cs.gLastRecord, static_cast<std::int32_t>(catalogue.size()));
  EXPECT_EQ(st.Game.LanguageExt, ".int");
  EXPECT_EQ(cs.lblArtifactTitle, catalogue.front().showName);
  EXPECT_NE(cs.lblArtifactDescription, "None");
  EXPECT_TRUE(hs.cmdHand[1][1].IsFilled());
  EXPECT_EQ(ks.lstKeyBindings[1].Cells[0], "UseSpecifiedVelith");  // MiddleMouse
  EXPECT_EQ(ks.lstKeyBindings[1].Cells[1], "Fireball");

  // The shipped catalogue covers every default artifact.
  form.ResetHands();
  for (int h = 1; h <= 10; ++h)
    for (int i = 1; i < hs.NextFreeSlot[static_cast<std::size_t>(h)]; ++i)
      EXPECT_FALSE(hs.cmdHand[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)].Picture.empty()) << h << "/" << i;

  form.ResetKeys();
  EXPECT_TRUE(prompter.shown.empty());
  std::string after;
  qen::ReadWholeFile(userIni, after);
  EXPECT_EQ(after, before);  // nothing so far wrote the game's file

  form.Export();
  qen::ReadWholeFile(userIni, after);
  EXPECT_NE(after.find("PlayerName=Ashwalker"), std::string::npos);
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
}

}  // namespace
// The export of one model, made by steps a user takes on the sample game,
// is the same bytes on every platform: the file beside this test holds them
// (written by the Linux build; the Windows build, run under Wine, writes
// through its own atomic writer). After a change to what an export writes,
// to the sample game or to the shipped catalogue, the file is made again by
// running this test with QEN_WRITE_EXPECTED_EXPORT set to its path.
TEST(SampleGame, AnExportIsTheSameBytesOnEveryPlatform) {
  const auto catalogue = ShippedCatalogue();
  if (!qen::FileExists(qen::test::SampleGameDir() + "/System/User.ini") || catalogue.empty())
    GTEST_SKIP() << "sample game or catalogue source not present";
  qen::test::TempDir tmp;
  CopySampleGame(tmp, catalogue);
  const std::string userIni = qen::ResolveNoCase(tmp.path() + "game/", {"System", "User.ini"});

  qen::ScriptedPrompter prompter;
  MainForm form(prompter, tmp.path() + "app");
  form.StartUp();
  form.ResetHands();
  form.ResetKeys();
  form.ArtifactItemClick(3);
  form.catalogue().ArtifactDragStart();
  form.DropOnHandSlot(2, 4);
  form.keys().ShowKeyBinding(5);
  form.keys().ChooseBindType(static_cast<int>(BindType::Talk));
  form.keys().TalkMessageChanged("Gut gemacht, M\xC3\xBCller & S\xC3\xB6hne!");  // written in Windows-1252
  form.keys().ShowKeyBinding(6);
  form.keys().ChooseBindType(static_cast<int>(BindType::Action));
  form.keys().ActionTextChanged("Jump");
  form.Export();
  ASSERT_EQ(prompter.Messages(), std::vector<std::string>{"Your configuration has been exported!"});
  std::string written;
  ASSERT_TRUE(qen::ReadWholeFile(userIni, written));

  const std::string expectedPath = std::string(QEN_SOURCE_DIR) + "/tests/vorna/form/SampleExport.User.ini";
  if (const char* update = std::getenv("QEN_WRITE_EXPECTED_EXPORT"); update != nullptr && *update != '\0') {
    ASSERT_TRUE(qen::WriteFileAtomic(update, written));
  }
  std::string expected;
  ASSERT_TRUE(qen::ReadWholeFile(expectedPath, expected)) << expectedPath;
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected) << "the export differs from " << expectedPath << " at byte "
                                   << std::mismatch(written.begin(), written.end(), expected.begin()).first - written.begin();
}

}  // namespace vorna
