// Whatever text is typed, pasted or loaded into any field, a server profile
// written afterwards holds the sections and keys it held before, and the keys
// the start means to write, and no others: no value reaches a second line.
#include <filesystem>
#include <set>

#include "AtomicFile.h"
#include "ConfigRecords.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "FormFixture.h"
#include "OneLine.h"
#include "ProfileShape.h"
#include "ServerProfile.h"

namespace tarnhold {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;
using qen::test::SectionsAndKeys;
const auto Folded = qen::test::FoldedName;

class OneLineProfile : public test::FormTest {
 protected:
  void SetUp() override {
    test::WriteScript(copy.temp.File("bin/wine"), "#!/bin/sh\nexit 0\n");
    path_ = std::make_unique<test::ScopedPath>(copy.temp.File("bin"));
    StartOnGame();
  }
  std::string ProfileBytes(const std::string& name) const {
    std::string bytes;
    if (!qen::ReadWholeFile(copy.System(name), bytes)) qen::ReadWholeFile(copy.System("qen.ini"), bytes);
    return bytes;
  }
  std::unique_ptr<test::ScopedPath> path_;
};

TEST_F(OneLineProfile, NoTypedPastedOrLoadedTextAddsSectionsOrKeys) {
  qen::test::HostileTexts texts(20261215);
  const TextBox boxes[] = {TextBox::ArenaServerName, TextBox::CitadelServerName, TextBox::ArenaAdminPassword,
                           TextBox::ArenaGamePassword, TextBox::CitadelAdminPassword, TextBox::CitadelGamePassword};
  int refusedLoads = 0, starts = 0;
  for (int trial = 0; trial < 150; ++trial) {
    SCOPED_TRACE(trial);
    const Mode mode = texts.Coin() ? Mode::Arena : Mode::Citadel;
    if (texts.Coin()) {
      // Typed or pasted into the boxes.
      for (TextBox box : boxes) form->Controls().SetText(box, texts.Next(60));
      for (TextBox box : boxes) EXPECT_FALSE(qen::HoldsLineBreak(form->Controls().Text(box)));
    } else {
      // Loaded from a saved configuration whose texts were made elsewhere.
      ServerSettings crafted = S();
      crafted.ArenaServerName = crafted.CitadelServerName = texts.Next(50);
      crafted.AdminPassword = texts.Next(25);
      crafted.GamePassword = texts.Next(25);
      if (texts.Coin()) crafted.ArenaMap = crafted.CitadelMap = "arena1.qen" + texts.Next(3);
      const std::string file = copy.temp.File(mode == Mode::Arena ? "crafted.are" : "crafted.cit");
      ASSERT_TRUE(qen::WriteFileAtomic(file, mode == Mode::Arena ? EncodeArenaRecord(crafted) : EncodeCitadelRecord(crafted)));
      const ServerSettings before = S();
      prompter = qen::ScriptedPrompter();
      const bool loaded = mode == Mode::Arena ? form->LoadArenaConfig(file) : form->LoadCitadelConfig(file);
      const bool hostile = qen::HoldsLineBreak(crafted.ArenaServerName) || qen::HoldsLineBreak(crafted.AdminPassword) ||
                           qen::HoldsLineBreak(crafted.GamePassword) || qen::HoldsLineBreak(crafted.ArenaMap);
      EXPECT_EQ(loaded, !hostile);
      if (!loaded) {
        ++refusedLoads;
        EXPECT_EQ(S(), before);  // nothing changes
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(file), std::string::npos);
        EXPECT_NE(Messages()[0].find("holds a line break or a NUL character"), std::string::npos);
      }
    }
    const std::string profile = mode == Mode::Arena ? S().ArenaIniName : S().CitadelIniName;
    Names allowed = SectionsAndKeys(ProfileBytes(profile));
    for (const ProfileWrite& w : mode == Mode::Arena ? ArenaProfileWrites(S()) : CitadelProfileWrites(S())) {
      allowed.insert(Folded(w.section) + "/");
      allowed.insert(Folded(w.section) + "/" + Folded(w.key));
    }
    prompter = qen::ScriptedPrompter();
    if (form->StartServer(mode)) ++starts;
    const Names after = SectionsAndKeys(ProfileBytes(profile));
    for (const std::string& name : after) EXPECT_TRUE(allowed.count(name)) << "a value added " << name;
  }
  // The trials reached both outcomes of a load and the writer itself.
  EXPECT_GT(refusedLoads, 10);
  EXPECT_GT(starts, 50);
}

}  // namespace
}  // namespace tarnhold
