// Whatever text is typed, pasted or loaded into any field, User.ini after an
// export holds the sections and keys it held before and the hand and key
// entries the export means to write, and no others.
#include <gtest/gtest.h>

#include <set>

#include "FixedText.h"
#include "OneLine.h"
#include "ProfileShape.h"
#include "VornaFixture.h"
#include "config/ConfigFile.h"

namespace vorna {
namespace {

using qen::test::FoldedName;
using qen::test::SectionsAndKeys;

class OneLineExport : public test::VornaTest {};

TEST_F(OneLineExport, NoTypedPastedOrLoadedTextAddsSectionsOrKeys) {
  WriteUserIni("; kept\r\n[Engine.Engine]\r\nRenderDevice=Soft\r\n" + test::InputSection({{"Tab", "Jump"}}));
  Start();
  std::set<std::string> written = {"qen.qenplayer/", "engine.input/"};
  for (int n = 0; n < 100; ++n) written.insert("qen.qenplayer/" + FoldedName(HandOrderKey(n)));
  for (const auto& k : KeyTable()) written.insert("engine.input/" + FoldedName(std::string(k.ConfigKey)));

  qen::test::HostileTexts texts(1215);
  int refusedFiles = 0;
  for (int trial = 0; trial < 120; ++trial) {
    SCOPED_TRACE(trial);
    const int row = 1 + trial % kKeyCount;
    switch (trial % 4) {
      case 0:  // an action typed or pasted
        form->keys().ShowKeyBinding(row);
        form->keys().ChooseBindType(static_cast<int>(BindType::Action));
        form->keys().ActionTextChanged(texts.Next(140));
        EXPECT_FALSE(qen::HoldsLineBreak(ks().Keys[static_cast<std::size_t>(row - 1)].Slots[0].Command));
        break;
      case 1:  // a chat message
        form->keys().ShowKeyBinding(row);
        form->keys().ChooseBindType(static_cast<int>(BindType::Talk));
        form->keys().TalkMessageChanged(texts.Next(140));
        EXPECT_FALSE(qen::HoldsLineBreak(ks().Keys[static_cast<std::size_t>(row - 1)].Slots[1].Command));
        break;
      case 2: {  // an artifact added with names typed or pasted, then placed
        form->catalogue().OpenAddArtifact();
        form->catalogue().SetAddArtifactName("N" + std::to_string(trial) + texts.Next(10));
        form->catalogue().SetAddArtifactClassName("C" + texts.Next(20));
        EXPECT_FALSE(qen::HoldsLineBreak(cs().AddArtifact.txtName));
        EXPECT_FALSE(qen::HoldsLineBreak(cs().AddArtifact.txtClassName));
        prompter = qen::ScriptedPrompter();
        form->AddArtifactAdd();
        form->catalogue().AddArtifactDone();
        form->ArtifactItemClick(static_cast<int>(cs().lstArtifactList.size()) - 1);
        form->catalogue().ArtifactDragStart();
        form->DropOnHandSlot(1 + trial % 10, 1);
        break;
      }
      case 3: {  // a configuration file made elsewhere
        HandTable hands = hs().Hands;
        KeyBindingTable keys = ks().Keys;
        hands[static_cast<std::size_t>(trial % 10)][0] = HandSlot{Field(texts.Next(30), 30), Field("k_ArtA", 30)};
        keys[static_cast<std::size_t>(row - 1)].BindType = BindType::Action;
        keys[static_cast<std::size_t>(row - 1)].Slots[0].Command = Field(texts.Next(128), 128);
        const bool hostile = qen::HoldsLineBreak(hands[static_cast<std::size_t>(trial % 10)][0].Class_Name) ||
                             qen::HoldsLineBreak(keys[static_cast<std::size_t>(row - 1)].Slots[0].Command);
        WriteFile(tmp.path() + "made.cfg", FormatConfigFile(hands, keys));
        prompter = qen::ScriptedPrompter();
        const HandTable handsBefore = hs().Hands;
        EXPECT_EQ(form->OpenCfgFile(tmp.path() + "made.cfg"), !hostile);
        if (hostile) {
          ++refusedFiles;
          EXPECT_EQ(hs().Hands, handsBefore);
          ASSERT_EQ(prompter.Messages().size(), 1u);
          EXPECT_EQ(prompter.Messages()[0].rfind("The configuration file could not be read.\n" + tmp.path() + "made.cfg: line ", 0), 0u)
              << prompter.Messages()[0];
        }
        break;
      }
    }
    const std::set<std::string> before = SectionsAndKeys(ReadFile(UserIni()));
    prompter = qen::ScriptedPrompter();
    form->Export();
    for (const std::string& name : SectionsAndKeys(ReadFile(UserIni())))
      EXPECT_TRUE(before.count(name) || written.count(name)) << "a value added " << name;
  }
  EXPECT_GT(refusedFiles, 5);
}

// A catalogue record made elsewhere whose texts hold a line break or a NUL
// is not listed, so it can never be placed.
TEST_F(OneLineExport, CatalogueRecordsWithLineBreaksAreNotListed) {
  auto records = test::SmallCatalogue();
  records.push_back({"Evil\r\n[Engine.Input]", "Evil", "k_Evil"});
  records.push_back({"Nul", std::string("Nu\0l", 4), "k_Nul"});
  records.push_back({"Lf", "Line\nfeed", "k_Lf"});
  records.push_back({"Cr", "Carriage", "k_Cr\r"});
  records.push_back({"Fine", "Fine", "k_Fine"});
  WriteCatalogue(records);
  Start();
  std::vector<std::string> keys;
  for (const auto& item : cs().lstArtifactList) keys.push_back(item.Key);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "k_Evil"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "k_Nul"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "k_Lf"), 0);
  for (const auto& key : keys) EXPECT_EQ(key.rfind("k_Cr", 0), std::string::npos) << key;
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "k_Fine"), 1);
  for (const auto& name : ks().Panel.cboArtifactList.Entries) EXPECT_FALSE(qen::HoldsLineBreak(name)) << name;
}

}  // namespace
}  // namespace vorna
