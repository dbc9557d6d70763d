/*
 * Drives the dialogs that add and delete catalogue artifacts, and checks what they leave in
 * Artifact.dat, in the lists on screen, and in the hands and keys that use those artifacts. A test
 * writes the starting files it needs, calls Start, opens a dialog, fills in or selects, and then
 * has the form carry out the step. A delete also reads the hands and keys again from User.ini,
 * without writing that file.
 */
#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "ProfileFile.h"
#include "VornaFixture.h"

namespace vorna {
namespace {

using test::HandSection;
using test::InputSection;

class CatalogueDialogs : public test::VornaTest {
 protected:
  // Leaves the dialog open, so a test that checks closing calls AddArtifactDone itself. An ASSERT
  // in a void helper ends the helper, not the calling test: after a refused name the test carries
  // on with nothing added.
  void Add(const std::string& name, const std::string& cls) {
    form->catalogue().OpenAddArtifact();
    ASSERT_TRUE(form->catalogue().SetAddArtifactName(name));
    ASSERT_TRUE(form->catalogue().SetAddArtifactClassName(cls));
    form->AddArtifactAdd();
  }
  // Finds a list index by display name, because SelectDeleteEntry takes a position in the sorted
  // list and not a record number. The dialog must be opened first so that the list is filled. A
  // miss records a failure and returns -1, which callers still pass on.
  int EntryOf(const std::string& text) const {
    const auto& list = cs().DeleteArtifact.lstDelete;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].Text == text) return static_cast<int>(i);
    ADD_FAILURE() << text;
    return -1;
  }
};

TEST_F(CatalogueDialogs, AddAppendsWithAKeyFromTheName) {
  Start();
  // The stored name loses its outer blanks but keeps both inner ones, while the key drops every
  // blank.
  Add(" Air  Pulse ", "VelithInvAirBurst2");
  EXPECT_EQ(cs().gLastRecord, 10);
  EXPECT_EQ(cs().gKey_Name, "k_AirPulse");
  // A record takes 90 bytes and the catalogue starts with nine, so the new one begins at offset 9
  // * 90 = 810. Comparing from there to the end also shows that nothing follows it.
  EXPECT_EQ(ReadFile(AppDir() + "Artifact.dat").substr(9 * 90),
            test::CatalogueBytes({{"VelithInvAirBurst2", "Air  Pulse", "k_AirPulse"}}));
  EXPECT_EQ(cs().lstArtifactList.size(), 10u);
  EXPECT_EQ(cs().SelectedArtifact, 0);  // the first item, not the new one
  EXPECT_EQ(cs().AddArtifact.txtName, "");
  EXPECT_EQ(cs().AddArtifact.txtClassName, "");
  EXPECT_TRUE(prompter.shown.empty());
  // k_AirPulse has a built-in picture; a new key gets Images/Other.bmp.
  EXPECT_EQ(form->catalogue().FindImage("k_AirPulse")->BuiltIn, 1);
  Add("Brand New", "ClassNew");
  const ArtifactImage* other = form->catalogue().FindImage("k_BrandNew");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->BuiltIn, -1);
  EXPECT_EQ(other->Tag, "ClassNew");
  EXPECT_EQ(ks().Panel.cboArtifactList.Entries.size(), 11u);
  form->catalogue().AddArtifactDone();
  EXPECT_FALSE(cs().AddArtifact.Visible);
  EXPECT_EQ(cs().gShow_Name, "");
  EXPECT_EQ(cs().gKey_Name, "k_BrandNew");
}

TEST_F(CatalogueDialogs, AddRefusals) {
  Start();
  const std::string before = ReadFile(AppDir() + "Artifact.dat");
  // An empty box is refused with the typed text kept; the other cases empty both boxes. The last
  // case differs from "Art A" as a display name because of its second blank, yet both reduce to
  // k_ArtA, so the clash shows up in the key.
  struct Case {
    std::string name, cls;
    std::vector<std::string> messages;
    bool boxesEmptied;
  } cases[] = {
      {"", "ClassQ", {"Both text boxes must contain text!"}, false},
      {"Q", "", {"Both text boxes must contain text!"}, false},
      {"   ", "ClassQ", {}, true},                              // blanks pass the test, nothing is written
      {"Art A", "ClassNew", {"Duplicate artifact found."}, true},  // display name in use
      {"New", "ClassA", {"Duplicate artifact found."}, true},      // class name in use
      {"Art  A", "ClassNew", {"Another artifact already uses the image key k_ArtA. Choose a different name."}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.cls);
    prompter.shown.clear();
    form->catalogue().OpenAddArtifact();
    form->catalogue().SetAddArtifactName(c.name);
    form->catalogue().SetAddArtifactClassName(c.cls);
    form->AddArtifactAdd();
    EXPECT_EQ(prompter.Messages(), c.messages);
    EXPECT_EQ(cs().AddArtifact.txtName, c.boxesEmptied ? "" : c.name);
    EXPECT_EQ(cs().AddArtifact.txtClassName, c.boxesEmptied ? "" : c.cls);
    EXPECT_EQ(ReadFile(AppDir() + "Artifact.dat"), before);
    EXPECT_EQ(cs().gLastRecord, 9);
    form->catalogue().AddArtifactDone();
  }
  // The boxes hold at most 30 characters of Windows-1252.
  EXPECT_FALSE(form->catalogue().SetAddArtifactName(std::string(31, 'n')));
  EXPECT_TRUE(form->catalogue().SetAddArtifactName(std::string(30, 'n')));
  // Three bytes are well within the limit, so it is the character that is refused here, not the
  // length.
  EXPECT_FALSE(form->catalogue().SetAddArtifactClassName("\xE2\x98\x83"));
}

TEST_F(CatalogueDialogs, AddFailureKeepsTheCatalogue) {
  Start();
  const std::string before = ReadFile(AppDir() + "Artifact.dat");
  // With 0 the write fails at once; -1 lifts the failure again. The reset is reached even if an
  // ASSERT inside Add fails, because that ends Add alone.
  qen::SetAtomicWriteFailAfterBytes(0);
  Add("New One", "ClassNew");
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(ReadFile(AppDir() + "Artifact.dat"), before);
  EXPECT_EQ(cs().gLastRecord, 9);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find(AppDir() + "Artifact.dat"), std::string::npos);
}

TEST_F(CatalogueDialogs, DeleteListIsSortedAndCarriesRecordNumbers) {
  auto catalogue = test::SmallCatalogue();
  // First in the file but last in sort order, so list position and record number cannot agree by
  // accident: "Art A" is entry 0 with record 2, "zebra" is entry 9 with record 1.
  catalogue.insert(catalogue.begin(), {"ClassZ", "zebra", "k_Zebra"});
  WriteCatalogue(catalogue);
  Start();
  form->catalogue().OpenDeleteArtifact();
  const auto& list = cs().DeleteArtifact.lstDelete;
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list.front().Text, "Art A");
  EXPECT_EQ(list.front().ItemData, 2);
  EXPECT_EQ(list.back().Text, "zebra");
  EXPECT_EQ(list.back().ItemData, 1);
  EXPECT_EQ(list[6].Text, "Fireball");
  // Deleting the entry shown first deletes that record wherever it stands.
  form->catalogue().SelectDeleteEntry(0);
  form->DeleteArtifactDelete();
  EXPECT_EQ(cs().gLastRecord, 9);
  EXPECT_EQ(form->catalogue().GetShowName("ClassA"), "");
  EXPECT_EQ(form->catalogue().GetShowName("ClassZ"), "zebra");
  EXPECT_EQ(cs().DeleteArtifact.lstDelete.size(), 9u);
  EXPECT_EQ(cs().DeleteArtifact.lstDelete.front().Text, "Art B");
  // Removing record 2 moves the later ones up, so Art B goes from record 3 to 2. Without fresh
  // record numbers in the list, the next delete would hit the wrong record.
  EXPECT_EQ(cs().DeleteArtifact.lstDelete.front().ItemData, 2);
  EXPECT_EQ(cs().DeleteArtifact.SelectedIndex, -1);
  form->catalogue().DeleteArtifactDone();
  EXPECT_EQ(cs().gDeletePos, 0);
  EXPECT_FALSE(cs().DeleteArtifact.Visible);
}

TEST_F(CatalogueDialogs, DeletingRemovesTheArtifactFromHandsAndKeys) {
  // Ten slots make a hand, so positions 20 to 22 are Hands[2][0] to Hands[2][2]. Buttons and
  // NextFreeSlot count from 1, which makes the same hand number 3 there.
  const std::string user = HandSection({{20, "ClassA"}, {21, "ClassB"}, {22, "ClassC"}}) +
                           InputSection({{"Tab", "UseSpecifiedVelith ClassA | UseSpecifiedVelith ClassB | UseSpecifiedVelith ClassC | "
                                                 "OnRelease CeaseUsingVelith"},
                                         {"Enter", "Select ClassB"}});
  WriteUserIni(user);
  WriteFile(SystemDir() + "temp.ini", "the player's own file\r\n");
  Start();
  form->SelectMainTab(1);
  form->keys().ShowKeyBinding(5);  // Enter: Select ClassB
  ASSERT_EQ(ks().Panel.cboArtifactList.Text, "Art B");
  form->hands().ClickHandSlot(1, 1);  // an unsaved edit
  form->catalogue().OpenDeleteArtifact();
  form->catalogue().SelectDeleteEntry(EntryOf("Art B"));
  form->DeleteArtifactDelete();

  EXPECT_EQ(qen::TrimBlanks(hs().Hands[2][0].Class_Name), "ClassA");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[2][1].Class_Name), "ClassC");
  // ClassC has moved up into the gap. Two artifacts remain, so slot 3 is the next free one, and
  // the buttons show up to that slot and no further.
  EXPECT_EQ(hs().NextFreeSlot[3], 3);
  EXPECT_EQ(hs().cmdHand[3][2].Tag, "ClassC");
  EXPECT_TRUE(hs().cmdHand[3][3].Visible);
  EXPECT_FALSE(hs().cmdHand[3][4].Visible);
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[2], "Art C");
  EXPECT_EQ(ks().lstKeyBindings[3].Cells[3], "");
  EXPECT_EQ(ks().Keys[4].BindType, BindType::None);
  // The panel shows the selected key again, now unbound.
  EXPECT_EQ(ks().Panel.cboBindType.ListIndex, 0);
  EXPECT_FALSE(ks().Panel.Visible.cboArtifactList);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_FALSE(st().ConfigSaved);
  EXPECT_EQ(st().gCurrentINI, "User.ini");
  EXPECT_EQ(ReadFile(UserIni()), user);
  EXPECT_EQ(ReadFile(SystemDir() + "temp.ini"), "the player's own file\r\n");
}

// Deleted, then added again under the same display name (so the same image
// key) with a corrected class name: drops and reads use the new class name.
TEST_F(CatalogueDialogs, ReAddedArtifactTakesItsNewClassName) {
  Start();
  form->catalogue().OpenDeleteArtifact();
  form->catalogue().SelectDeleteEntry(EntryOf("Art B"));
  form->DeleteArtifactDelete();
  Add("Art B", "ClassB2");
  ASSERT_EQ(cs().gKey_Name, "k_ArtB");
  EXPECT_EQ(form->catalogue().FindImage("k_ArtB")->Tag, "ClassB2");

  // The drag names the image key, so the class name stored by the drop depends on what the
  // catalogue now holds for that key; a stale entry would bring ClassB back.
  Drag("k_ArtB");
  form->DropOnHandSlot(1, 1);
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "ClassB2");
  form->Export();
  EXPECT_EQ(qen::ReadProfileString(UserIni(), "QEN.QENPlayer", "VelithHandOrder[0]", "?", 50), "ClassB2");

  form->LoadHands("User.ini");
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassB2");
  EXPECT_EQ(qen::TrimBlanks(hs().Hands[0][0].Class_Name), "ClassB2");
}

TEST_F(CatalogueDialogs, DeleteWithoutSelectionStillReReads) {
  WriteUserIni(HandSection({{0, "ClassA"}}));
  Start();
  // Slot 2 is empty, so no artifact goes, but the export flag is cleared. Finding it set at the
  // end shows that the re-read ran although nothing was deleted.
  form->hands().ClickHandSlot(1, 2);  // marks a change only
  form->catalogue().OpenDeleteArtifact();
  form->DeleteArtifactDelete();
  EXPECT_EQ(prompter.Messages(), std::vector<std::string>{"No items are selected."});
  EXPECT_EQ(cs().gLastRecord, 9);
  EXPECT_TRUE(st().ConfigExported);
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");
}

TEST_F(CatalogueDialogs, DeleteFailureKeepsTheCatalogue) {
  WriteUserIni(HandSection({{0, "ClassA"}, {1, "ClassB"}}));
  Start();
  const std::string before = ReadFile(AppDir() + "Artifact.dat");
  form->catalogue().OpenDeleteArtifact();
  form->catalogue().SelectDeleteEntry(0);
  qen::SetAtomicWriteFailAfterBytes(0);
  form->DeleteArtifactDelete();
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(ReadFile(AppDir() + "Artifact.dat"), before);
  EXPECT_EQ(cs().gLastRecord, 9);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Artifact.dat"), std::string::npos);
  // A successful delete resets SelectedIndex to -1; a failed one leaves list and selection as they
  // were.
  EXPECT_EQ(cs().DeleteArtifact.lstDelete.size(), 9u);
  EXPECT_EQ(cs().DeleteArtifact.SelectedIndex, 0);  // the same deletion can be tried again
  EXPECT_EQ(hs().cmdHand[1][1].Tag, "ClassA");

  // A folder in the catalogue's place: reported, and nothing re-read against
  // a catalogue that cannot be read.
  std::remove((AppDir() + "Artifact.dat").c_str());
  tmp.MakeDir("app/Artifact.dat");
  prompter.shown.clear();
  form->DeleteArtifactDelete();
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(hs().cmdHand[1][2].Tag, "ClassB");
  // Two artifacts in hand 1 put the next free slot at 3; a hand emptied by a re-read would give 1.
  EXPECT_EQ(hs().NextFreeSlot[1], 3);
  EXPECT_EQ(cs().lstArtifactList.size(), 9u);
}

}  // namespace
}  // namespace vorna
