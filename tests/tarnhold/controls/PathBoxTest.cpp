// The path box and the folder picker: a folder outside the code page is kept
// through every edit, and the box's limit counts what the settings files
// store for the folder.
#include "ControlsFixture.h"
#include "Cp1252.h"
#include "GamePaths.h"
#include "SettingsFile.h"
#include "SettingsPath.h"

namespace tarnhold {
namespace {

const std::string kLetter = "\xD0\xB8";  // Cyrillic: two bytes stored

std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kLetter;
  return s;
}

class PathBoxTest : public test::ControlsTest {
 protected:
  const std::string& Box() const { return controls->Text(TextBox::QenPath); }
  std::string SettingsBytes() const { return copy.Read("app/Tarnhold.ini"); }
  const char sep = qen::PathSeparator();
};

// A game folder named in Cyrillic, chosen with "..": a Backspace in the box
// keeps its letters, the maps and Tarnhold.ini; it can be typed letter by
// letter and pasted whole as well.
TEST_F(PathBoxTest, FolderOutsideTheCodePageIsKeptThroughEdits) {
  const std::string folder = copy.temp.File("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F") + sep;
  qen::test::CopyTree(qen::test::SampleGameDir(), folder);
  controls->Startup(copy.app, "");
  controls->ChooseGameFolder(folder);
  ASSERT_EQ(Box(), folder);
  const std::vector<std::string> maps = controls->List(ListBox::ArenaSelectMap).items;
  ASSERT_EQ(maps.size(), 4u);

  std::string bare = folder;
  bare.pop_back();
  controls->SetPathText(bare);  // Backspace
  EXPECT_EQ(Box(), bare);
  EXPECT_EQ(S().GameFolder, bare);
  EXPECT_EQ(controls->List(ListBox::ArenaSelectMap).items, maps);
  EXPECT_EQ(controls->List(ListBox::CitadelSelectMap).items.size(), 2u);
  EXPECT_NE(SettingsBytes().find("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F\"\r\n"), std::string::npos)
      << SettingsBytes();
  EXPECT_EQ(ReadSettingsFile(copy.app), bare);

  controls->SetPathText("");
  for (std::size_t n = 1; n <= qen::Utf8Length(folder); ++n) {
    controls->SetPathText(qen::Utf8Left(folder, n));  // typed at the end
    ASSERT_EQ(Box(), qen::Utf8Left(folder, n));
  }
  EXPECT_EQ(controls->List(ListBox::ArenaSelectMap).items, maps);
  EXPECT_EQ(ReadSettingsFile(copy.app), folder);
  controls->SetPathText("");
  controls->SetPathText(folder);  // pasted
  EXPECT_EQ(Box(), folder);
  EXPECT_EQ(ReadSettingsFile(copy.app), folder);
  EXPECT_TRUE(told.empty());
}

// CR, LF and NUL cannot be part of a folder's name: the box refuses only them.
TEST_F(PathBoxTest, OnlyLineBreaksAndNulAreRefused) {
  StartOnGame();
  controls->SetPathText(std::string("/\xD0\x98\r\n/a") + '\0' + "b\xE4\xB8\xAD \xE2\x82\xAC\"%/");
  EXPECT_EQ(Box(), "/\xD0\x98/ab\xE4\xB8\xAD \xE2\x82\xAC\"%/");
  EXPECT_EQ(ReadSettingsFile(copy.app), Box());
}

// The box holds what the 255 characters of the stored form can: a letter
// outside the code page takes two of them, and the first such letter also
// brings the marker's six. What an edit inserts is cut where it would pass
// that; what it removes is always removed.
TEST_F(PathBoxTest, LimitCountsTheStoredForm) {
  controls->Startup(copy.app, "");
  controls->SetPathText("/");
  for (int i = 0; i < 200; ++i) controls->SetPathText(Box() + kLetter);
  EXPECT_EQ(Box(), "/" + Letters(124));  // 6 + 1 + 2 * 124 = 255
  EXPECT_EQ(qen::StoredPathLength(Box()), 255u);

  const std::string full = Box();
  controls->SetPathText("/x" + full.substr(1));  // typed in the middle
  EXPECT_EQ(Box(), full);
  controls->SetPathText("/" + Letters(123));  // Backspace
  EXPECT_EQ(Box(), "/" + Letters(123));
  controls->SetPathText("/" + Letters(60) + "abc" + Letters(63));  // pasted in the middle: what fits
  EXPECT_EQ(Box(), "/" + Letters(60) + "ab" + Letters(63));
  controls->SetPathText("/" + Letters(59) + "Z" + Letters(63));  // a selection replaced
  EXPECT_EQ(Box(), "/" + Letters(59) + "Z" + Letters(63));

  // Text the code page holds is stored as it is: 255 of its characters fit,
  // but not a first letter outside it at the end of 250.
  controls->SetPathText(std::string(250, 'p'));
  EXPECT_EQ(Box(), std::string(250, 'p'));
  controls->SetPathText(std::string(250, 'p') + kLetter);
  EXPECT_EQ(Box(), std::string(250, 'p'));
  controls->SetPathText(std::string(246, 'p'));
  controls->SetPathText(std::string(246, 'p') + kLetter);
  EXPECT_EQ(Box(), std::string(246, 'p') + kLetter);  // 6 + 246 + 2 = 254
  EXPECT_EQ(ReadSettingsFile(copy.app), Box());
  EXPECT_TRUE(told.empty());
}

// A folder remembered in Tarnhold.ini whose stored form is longer than the
// box's limit is shown whole; deleting in it works, typing adds nothing.
TEST_F(PathBoxTest, RememberedFolderOverTheLimitIsShownWholeAndCanBeShortened) {
  const std::string remembered = "/" + Letters(200) + "/";
  controls->Startup(copy.app, remembered);
  EXPECT_EQ(Box(), remembered);
  EXPECT_EQ(S().GameFolder, remembered);
  controls->SetPathText("/" + Letters(200));
  EXPECT_EQ(Box(), "/" + Letters(200));
  controls->SetPathText("/" + Letters(200) + "x");
  EXPECT_EQ(Box(), "/" + Letters(200));
  EXPECT_EQ(ReadSettingsFile(copy.app), "/" + Letters(200));
}

// A folder picked with ".." whose stored form would not fit is not taken,
// and the user is told; one that fits to the last character is taken whole.
TEST_F(PathBoxTest, PickedFolderTooLongToStoreIsRefusedWithAMessage) {
  StartOnGame();
  const std::string file = SettingsBytes();
  for (const std::string& chosen : {sep + std::string(300, 'x'), sep + Letters(124), sep + std::string(254, 'x')}) {
    SCOPED_TRACE(chosen);
    told.clear();
    controls->ChooseGameFolder(chosen);
    EXPECT_EQ(Box(), copy.game);
    EXPECT_EQ(S().GameFolder, copy.game);
    EXPECT_EQ(SettingsBytes(), file);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].icon, qen::MsgIcon::Exclamation);
    EXPECT_EQ(told[0].text.find("The folder \"" + chosen + sep + "\" cannot be used: its path is too long"), 0u)
        << told[0].text;
    EXPECT_NE(told[0].text.find("The Qen Path stays \"" + copy.game + "\"."), std::string::npos) << told[0].text;
  }
  told.clear();
  for (const std::string& chosen : {sep + Letters(123), sep + std::string(253, 'x')}) {
    controls->ChooseGameFolder(chosen);
    EXPECT_EQ(Box(), chosen + sep);  // 6 + 1 + 246 + 1 = 254, and 255
    EXPECT_EQ(ReadSettingsFile(copy.app), chosen + sep);
  }
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace tarnhold
