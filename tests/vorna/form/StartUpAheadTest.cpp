// The start-up done on a second thread while the window is made: the form it
// gives is the form a start-up on the caller's thread gives, and when the
// start-up must ask, it asks on the caller's thread exactly as it always did.
#include <gtest/gtest.h>

#include <cstdio>

#include "VornaFixture.h"
#include "form/StartUpAhead.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

class StartUpAheadTest : public test::VornaTest {
 protected:
  struct Seen {
    std::vector<std::string> kinds, texts;
  };
  static Seen SeenBy(const qen::ScriptedPrompter& p) {
    Seen seen;
    for (const auto& s : p.shown) {
      seen.kinds.push_back(s.kind);
      seen.texts.push_back(s.text);
    }
    return seen;
  }
};

TEST_F(StartUpAheadTest, GivesTheFormAStartOnTheCallersThreadGives) {
  WriteSettings(GameDir(), true);
  WriteUserIni(HandSection({{0, "ClassA"}, {1, "ClassB"}}) + InputSection({{"Tab", "Jump"}, {"MiddleMouse", "UseSpecifiedVelith ClassA"}}));
  Start();  // the form started as always, to compare with

  StartUpAhead ahead(AppDir());
  qen::ScriptedPrompter asks;
  StartUpAhead::Started started = ahead.Take(asks);
  ASSERT_NE(started.form, nullptr);
  ASSERT_NE(started.prompter, nullptr);
  EXPECT_TRUE(started.ahead);
  const MainForm& f = *started.form;
  EXPECT_EQ(f.state().Game.gQenPath, st().Game.gQenPath);
  EXPECT_EQ(f.state().mnuMiniInterface, st().mnuMiniInterface);
  EXPECT_EQ(f.state().gCurrentINI, st().gCurrentINI);
  EXPECT_TRUE(f.state().ConfigSaved);
  EXPECT_TRUE(f.state().ConfigExported);
  EXPECT_EQ(f.catalogue().state().lstArtifactList, cs().lstArtifactList);
  EXPECT_EQ(f.catalogue().state().lblArtifactDescription, cs().lblArtifactDescription);
  EXPECT_EQ(f.keys().state().lstKeyBindings, ks().lstKeyBindings);
  EXPECT_EQ(f.keys().state().Panel.cboActionBind.Entries, ks().Panel.cboActionBind.Entries);
  for (int h = 1; h <= 10; ++h)
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(f.hands().state().cmdHand[h][s].Tag, hs().cmdHand[h][s].Tag) << h << " " << s;
  EXPECT_TRUE(asks.shown.empty());
  EXPECT_TRUE(prompter.shown.empty());

  // From now on its questions reach the prompter it was given.
  started.form->Open();
  ASSERT_EQ(asks.shown.size(), 1u);
  EXPECT_EQ(asks.shown[0].kind, "open");
}

// A start-up that must ask stops on the second thread having written nothing
// and runs again on the caller's thread: the same questions in the same order,
// the same form and the same VORNA.ini as a start-up there.
TEST_F(StartUpAheadTest, AStartThatMustAskAsksOnTheCallersThreadAsAlways) {
  struct Case {
    const char* what;
    bool settings;     // VORNA.ini points at a folder...
    bool gameHasIni;   // ...whose User.ini is there
  } cases[] = {{"no VORNA.ini yet", false, true}, {"a game folder without its User.ini", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto arrange = [&] {
      std::remove((AppDir() + "VORNA.ini").c_str());
      std::remove(UserIni().c_str());
      if (c.settings) WriteSettings(GameDir());
      if (c.gameHasIni) WriteUserIni(HandSection({{0, "ClassA"}}));
    };
    auto script = [&](qen::ScriptedPrompter& p) {
      p = qen::ScriptedPrompter();
      // The folder dialog: first the game's folder; then, if asked again, Cancel.
      p.folders = {GameDir().substr(0, GameDir().size() - 1)};
    };

    arrange();
    script(prompter);
    Start();
    const Seen asAlways = SeenBy(prompter);
    const std::string settingsAsAlways = ReadFile(AppDir() + "VORNA.ini");
    ASSERT_FALSE(asAlways.kinds.empty());

    arrange();
    qen::ScriptedPrompter asks;
    script(asks);
    StartUpAhead ahead(AppDir());
    StartUpAhead::Started started = ahead.Take(asks);
    ASSERT_NE(started.form, nullptr);
    EXPECT_FALSE(started.ahead);
    const Seen seen = SeenBy(asks);
    EXPECT_EQ(seen.kinds, asAlways.kinds);
    EXPECT_EQ(seen.texts, asAlways.texts);
    EXPECT_EQ(ReadFile(AppDir() + "VORNA.ini"), settingsAsAlways);
    EXPECT_EQ(started.form->state().Game.gQenPath, st().Game.gQenPath);
    EXPECT_EQ(started.form->keys().state().lstKeyBindings, ks().lstKeyBindings);
    EXPECT_EQ(started.form->catalogue().state().lstArtifactList, cs().lstArtifactList);
  }
}

}  // namespace
}  // namespace vorna
