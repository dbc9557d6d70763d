// A write into the game's configuration file first checks whether another
// program (the game, when it exits) changed the file since VORNA read or
// wrote it, and then asks: Export, Reload or Cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "AtomicFile.h"
#include "FixedText.h"
#include "VornaFixture.h"
#include "model/ForeignChange.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;
using test::HandSection;
using test::InputSection;

// The game writes its file in place.
void WriteInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good());
}

// The file's time moves on, its bytes stay.
void Touch(const std::string& path) {
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(e.path().string());
  return names;
}

class GuardTest : public test::VornaTest {};

TEST_F(GuardTest, SeesEveryKindOfChangeAndOnlyAfterASight) {
  const std::string path = UserIni();
  WriteInPlace(path, "[Engine.Input]\r\nF9=Jump\r\n");
  struct Case {
    const char* what;
    void (*change)(const std::string&);
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"rewritten in place", [](const std::string& p) { WriteInPlace(p, "[Engine.Input]\r\nF9=Fire\r\n"); }, true},
      {"touched", [](const std::string& p) { Touch(p); }, true},
      {"replaced with the same bytes",
       [](const std::string& p) {
         std::string bytes;
         ASSERT_TRUE(qen::ReadWholeFile(p, bytes));
         ASSERT_TRUE(qen::WriteFileAtomic(p, bytes));
       },
       true},
      {"removed", [](const std::string& p) { fs::remove(p); }, false},  // nothing left to lose
      {"made read-only",  // new permissions, same content
       [](const std::string& p) {
         fs::permissions(p, fs::perms::owner_write, fs::perm_options::remove);
         fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
       },
       false},
  };
  for (const Case& c : cases) {
    if (!fs::exists(path)) WriteInPlace(path, "[Engine.Input]\r\nF9=Jump\r\n");
    ForeignChangeGuard guard;
    c.change(path);
    EXPECT_FALSE(guard.ChangedElsewhere(path)) << c.what << ": a file VORNA never saw";
    if (!fs::exists(path)) WriteInPlace(path, "[Engine.Input]\r\nF9=Jump\r\n");
    guard.Seen(path);
    EXPECT_FALSE(guard.ChangedElsewhere(path)) << c.what << ": just seen";
    c.change(path);
    EXPECT_EQ(guard.ChangedElsewhere(path), c.changed) << c.what;
    guard.Seen(path);
    EXPECT_FALSE(guard.ChangedElsewhere(path)) << c.what << ": seen again";
  }
  // A file VORNA found missing counts as changed once it appears.
  fs::remove(path);
  ForeignChangeGuard guard;
  guard.Seen(path);
  EXPECT_FALSE(guard.ChangedElsewhere(path));
  WriteInPlace(path, "");
  EXPECT_TRUE(guard.ChangedElsewhere(path));
}

// A file read while another program wrote it counts as changed until VORNA
// reads or writes it again; a file VORNA found missing is one entry with the
// file the game makes under another case of its name.
TEST_F(GuardTest, AnUnsettledReadAndAnotherCaseOfTheName) {
  const std::string path = UserIni();
  WriteInPlace(path, "[Engine.Input]\r\nF9=Jump\r\n");
  ForeignChangeGuard guard;
  guard.SeenUnsettled(path);
  EXPECT_TRUE(guard.ChangedElsewhere(path));
  guard.Seen(path);
  EXPECT_FALSE(guard.ChangedElsewhere(path));

  fs::remove(path);
  const std::string lower = SystemDir() + "user.ini";
  ForeignChangeGuard missing;
  missing.Seen(path);
  WriteInPlace(lower, "");
  EXPECT_TRUE(missing.ChangedElsewhere(lower));
  EXPECT_FALSE(missing.ChangedElsewhere(SystemDir() + "DefUser.ini")) << "another file";
}

TEST_F(GuardTest, AsksOnlyAboutAChangedFileAndMapsTheButtons) {
  const std::string path = UserIni();
  ForeignChangeGuard guard;
  guard.Seen(path);
  EXPECT_EQ(AskBeforeOverwrite(guard, path, prompter, "VORNA"), OverwriteAnswer::Export);
  EXPECT_TRUE(prompter.shown.empty());
  Touch(path);
  prompter.choices = {0, 1, 2};
  EXPECT_EQ(AskBeforeOverwrite(guard, path, prompter, "VORNA"), OverwriteAnswer::Export);
  EXPECT_EQ(AskBeforeOverwrite(guard, path, prompter, "VORNA"), OverwriteAnswer::Reload);
  EXPECT_EQ(AskBeforeOverwrite(guard, path, prompter, "VORNA"), OverwriteAnswer::Cancel);
  EXPECT_EQ(AskBeforeOverwrite(guard, path, prompter, "VORNA"), OverwriteAnswer::Cancel) << "Escape";
  ASSERT_EQ(prompter.shown.size(), 4u);
  EXPECT_EQ(prompter.shown[0].kind, "choice");
  EXPECT_EQ(prompter.shown[0].text,
            "User.ini was changed by another program since VORNA read it. Export anyway (your VORNA settings replace "
            "its hands and keys), or reload it first (your unsaved VORNA changes to hands and keys are lost)?");
  EXPECT_EQ(prompter.shown[0].title, "VORNA");
  EXPECT_EQ(prompter.shown[0].captions, (std::vector<std::string>{"Export", "Reload", "Cancel"}));
}

// The form: User.ini read at start-up, an edit (D into hand 1), then the
// game rewrites the file (F9 becomes Fire, and a section of its own).
class ForeignChangeTest : public test::VornaTest {
 protected:
  static constexpr const char* kGameSection = "[Game.Settings]\r\nVolume=7\r\n";
  void SetUp() override {
    WriteUserIni(HandSection({{0, "ClassA"}}) + InputSection({{"F9", "Jump"}}));
    Start();
    Drag("k_ArtD");
    form->DropOnHandSlot(1, 2);
    ASSERT_FALSE(st().ConfigExported);
  }
  void GameRewrites() {
    gameBytes_ = HandSection({{0, "ClassB"}}) + InputSection({{"F9", "Fire"}}) + kGameSection;
    WriteInPlace(UserIni(), gameBytes_);
  }
  std::string Hand1(int slot) const { return qen::TrimBlanks(hs().Hands[0][static_cast<std::size_t>(slot)].Class_Name); }
  std::string F9() const { return qen::TrimBlanks(ks().Keys[static_cast<std::size_t>(RowOf("F9") - 1)].Slots[0].Command); }
  std::size_t Questions() const {
    std::size_t n = 0;
    for (const auto& s : prompter.shown) n += s.kind == "choice" && s.text == kChangedElsewhereQuestion;
    return n;
  }
  std::string gameBytes_;
};

TEST_F(ForeignChangeTest, ExportAnywayWritesTheModelAndKeepsTheGamesOtherLines) {
  GameRewrites();
  prompter.choices = {0};
  form->Export();
  EXPECT_EQ(Questions(), 1u);
  const std::string written = ReadFile(UserIni());
  EXPECT_NE(written.find("VelithHandOrder[1]=ClassD"), std::string::npos);
  EXPECT_NE(written.find("F9=Jump"), std::string::npos);
  EXPECT_NE(written.find("Volume=7"), std::string::npos);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(prompter.Messages().back(), "Your configuration has been exported!");
}

TEST_F(ForeignChangeTest, CancelWritesNothingAtAll) {
  GameRewrites();
  const auto before = Listing(tmp.path());
  prompter.choices = {2};
  form->Export();
  EXPECT_EQ(Questions(), 1u);
  EXPECT_EQ(ReadFile(UserIni()), gameBytes_);
  EXPECT_EQ(Listing(tmp.path()), before);  // no backup, no lock, no scratch file
  // The model keeps the edit and still counts as not exported.
  EXPECT_EQ(Hand1(1), "ClassD");
  EXPECT_EQ(F9(), "Jump");
  EXPECT_FALSE(st().ConfigExported);
  EXPECT_EQ(prompter.Messages().size(), 1u);  // no confirmation
  // Asked again next time: the file is still not as VORNA left it.
  form->Export();
  EXPECT_EQ(Questions(), 2u);
}

TEST_F(ForeignChangeTest, ReloadReadsTheGamesHandsAndKeysAndWritesNothing) {
  GameRewrites();
  const auto before = Listing(tmp.path());
  form->keys().ShowKeyBinding(RowOf("F9"));
  prompter.choices = {1};
  form->Export();
  EXPECT_EQ(ReadFile(UserIni()), gameBytes_);
  EXPECT_EQ(Listing(tmp.path()), before);
  EXPECT_EQ(Hand1(0), "ClassB");
  EXPECT_EQ(Hand1(1), "");  // the edit is gone
  EXPECT_EQ(F9(), "Fire");
  EXPECT_EQ(ks().lstKeyBindings[static_cast<std::size_t>(RowOf("F9") - 1)].Cells[1], "Fire");
  EXPECT_EQ(ks().Panel.cboActionBind.Text, "Fire");  // the shown key is shown again
  EXPECT_TRUE(st().ConfigExported);
  // The file is VORNA's read now: the next export asks nothing.
  form->Export();
  EXPECT_EQ(Questions(), 1u);
}

TEST_F(ForeignChangeTest, VornasOwnWritesAndReadsAskNothing) {
  form->Export();
  Drag("k_ArtE");
  form->DropOnHandSlot(1, 3);
  form->Export();
  EXPECT_EQ(Questions(), 0u);
  EXPECT_NE(ReadFile(UserIni()).find("VelithHandOrder[2]=ClassE"), std::string::npos);
  // Only a change from outside asks.
  Touch(UserIni());
  prompter.choices = {2};
  form->Export();
  EXPECT_EQ(Questions(), 1u);
}

TEST_F(ForeignChangeTest, TheExportQuestionsAtExitAndOpenAskToo) {
  // Exit: save? No. Export? Yes. Then Cancel: the game's file stays.
  GameRewrites();
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};
  prompter.choices = {2};
  form->Exit();
  EXPECT_EQ(Questions(), 1u);
  EXPECT_EQ(ReadFile(UserIni()), gameBytes_);

  // Open: save? No. Export? Yes. Then Reload, and the open dialog is cancelled.
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};
  prompter.choices = {1};
  form->Open();
  EXPECT_EQ(Questions(), 2u);
  EXPECT_EQ(ReadFile(UserIni()), gameBytes_);
  EXPECT_EQ(F9(), "Fire");
  EXPECT_EQ(prompter.shown.back().kind, "open");

  // Touched only, and answered Export: written.
  Drag("k_ArtC");
  form->DropOnHandSlot(1, 2);
  Touch(UserIni());
  prompter.answers = {qen::MsgAnswer::No, qen::MsgAnswer::Yes};
  prompter.choices = {0};
  form->Exit();
  EXPECT_EQ(Questions(), 3u);
  EXPECT_NE(ReadFile(UserIni()).find("VelithHandOrder[1]=ClassC"), std::string::npos);
}

}  // namespace
}  // namespace vorna
