// Whatever text is typed, pasted or loaded into any field, User.ini after an
// export holds the sections and keys it held before and the hand and key
// entries the export means to write, and no others.
#include <gtest/gtest.h>

#include <set>

#include "FixedText.h"
#include "OneLine.h"
#include "ProfileShape.h"
#include "VornaFixture.h"
#include "QuotedRecords.h"
#include "config/ConfigFile.h"
#include "model/DiskText.h"

namespace vorna {
namespace {

// A configuration file as another program might write it: the fields as they
// are, line breaks and NULs included (this program's own writer never lets
// one through).
std::string ConfigFileMadeElsewhere(const HandTable& hands, const KeyBindingTable& keys) {
  const auto field = [](const std::string& text, std::size_t width) { return ToDisk(Field(text, width)); };
  std::string out;
  for (const auto& hand : hands)
    for (const HandSlot& slot : hand)
      out += qen::QuotedLineWriter().Text(field(slot.Class_Name, kNameWidth)).Text(field(slot.Key_Name, kNameWidth)).Line();
  for (const KeyBinding& binding : keys) {
    out += qen::QuotedLineWriter()
               .Number(static_cast<long long>(binding.BindType))
               .Text(field(binding.ConfigKey, kConfigKeyWidth))
               .Line();
    for (const KeyCommand& slot : binding.Slots)
      out += qen::QuotedLineWriter().Text(field(slot.Command, kCommandWidth)).Text(field(slot.Param, kParamWidth)).Line();
  }
  return out;
}

using qen::test::FoldedName;
using qen::test::SectionsAndKeys;

class OneLineExport : public test::VornaTest {};

TEST_F(OneLineExport, NoTypedPastedOrLoadedTextAddsSectionsOrKeys) {
  // Another tool padded one record's image key with NULs; the game's file
  // names that artifact in a hand and a sequence.
  auto records = test::SmallCatalogue();
  records.push_back({"Padded", "Padded", std::string("k_Pad\0\0\0", 8)});
  WriteCatalogue(records);
  WriteUserIni("; kept\r\n[Engine.Engine]\r\nRenderDevice=Soft\r\n" +
               test::InputSection({{"Tab", "Jump"}, {"F11", "UseSpecifiedVelith Padded | OnRelease CeaseUsingVelith"}}) +
               test::HandSection({{5, "Padded"}}));
  Start();
  // Such a record is not in the list, so nothing takes it from the catalogue.
  for (const auto& hand : hs().Hands)
    for (const auto& slot : hand) EXPECT_FALSE(qen::HoldsLineBreak(slot.Key_Name)) << slot.Class_Name;
  for (const auto& binding : ks().Keys)
    for (const auto& slot : binding.Slots) EXPECT_FALSE(qen::HoldsLineBreak(slot.Param)) << slot.Command;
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
        WriteFile(tmp.path() + "made.cfg", ConfigFileMadeElsewhere(hands, keys));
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
    // What VORNA saves, VORNA opens again.
    prompter = qen::ScriptedPrompter();
    ASSERT_TRUE(form->SaveCfgFile(tmp.path() + "saved.cfg"));
    ASSERT_TRUE(form->OpenCfgFile(tmp.path() + "saved.cfg")) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
    for (const auto& hand : hs().Hands)
      for (const auto& slot : hand) EXPECT_FALSE(qen::HoldsLineBreak(slot.Key_Name)) << slot.Class_Name;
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
