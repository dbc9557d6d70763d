// Hostile names. Tarnhold's naming boxes refuse anything but a plain file
// name (path separators, "..", & | < > ^ % " ? * :, blanks, control
// characters, characters the code page lacks) with a message, keep the old
// name, and a later start passes only plain names, as separate arguments;
// maps whose names hold such characters are refused at start, before
// anything is written or started. VORNA's Add Artifact stores names of up to
// 30 characters of the code page exactly as typed, refuses longer ones and
// characters outside the code page, and treats blanks as no name; names that
// look like paths are only text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Cp1252.h"
#include "FolderState.h"
#include "TarnholdSession.h"
#include "VornaSession.h"

namespace qen::robustness {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Tarnhold: the naming boxes.

const char* const kHostileEntries[] = {
    "a/b",       "..",       "../up",    "sub\\name", "x&y",  "x|y",      "%PATH%", "a\"b",
    "a b",       "<in",      "out>",     "x^y",       "what?", "c:name",  "star*",  "tab\tname",
    "bell\x07",  "line\nbreak", "CON",   "\xce\xa9mega",  "..\\..\\Windows\\win"};

struct NamingBox {
  const char* name;
  tarnhold::Mode mode;
  bool profile;
};

const NamingBox kBoxes[] = {{"ArenaIni", tarnhold::Mode::Arena, true},
                            {"ArenaLog", tarnhold::Mode::Arena, false},
                            {"CitadelIni", tarnhold::Mode::Citadel, true},
                            {"CitadelLog", tarnhold::Mode::Citadel, false}};

std::string NameOfBox(const TarnholdSession& s, const NamingBox& box) {
  const tarnhold::ServerSettings& st = s.form->Controls().Settings();
  if (box.mode == tarnhold::Mode::Arena) return box.profile ? st.ArenaIniName : st.ArenaLogName;
  return box.profile ? st.CitadelIniName : st.CitadelLogName;
}

void Name(TarnholdSession& s, const NamingBox& box, const std::string& entry) {
  s.prompter.inputs.push_back(entry);
  if (box.profile) s.form->NameIniFile(box.mode);
  else s.form->NameLogFile(box.mode);
}

class TarnholdNamingBox : public ::testing::TestWithParam<int> {};

TEST_P(TarnholdNamingBox, RefusesEveryHostileEntryAndKeepsTheName) {
  const NamingBox& box = kBoxes[GetParam()];
  TarnholdSession s;
  const std::string original = NameOfBox(s, box);
  for (const char* entry : kHostileEntries) {
    SCOPED_TRACE(::testing::PrintToString(std::string(entry)));
    const std::size_t shown = s.MessageCount();
    Name(s, box, entry);
    ASSERT_EQ(s.MessageCount(), shown + 1);
    EXPECT_NE(s.prompter.Messages().back().find("cannot be used"), std::string::npos) << s.prompter.Messages().back();
    EXPECT_EQ(NameOfBox(s, box), original);
  }
  // A plain name is taken, with its blanks around it removed.
  Name(s, box, "  Duel_2-b  ");
  EXPECT_EQ(NameOfBox(s, box), std::string("Duel_2-b") + (box.profile ? ".ini" : ".log"));
}

INSTANTIATE_TEST_SUITE_P(AllBoxes, TarnholdNamingBox, ::testing::Range(0, static_cast<int>(std::size(kBoxes))),
                         [](const auto& info) { return std::string(kBoxes[info.param].name); });

// After every refusal, a start writes only the plain profile in the System
// folder and passes each name as one argument of its own.
TEST(TarnholdHostileStart, OnlyPlainNamesReachTheProfileAndTheServer) {
  for (tarnhold::Mode mode : {tarnhold::Mode::Arena, tarnhold::Mode::Citadel}) {
    const bool arena = mode == tarnhold::Mode::Arena;
    SCOPED_TRACE(arena ? "Arena" : "Citadel");
    TarnholdSession s;
    for (const char* entry : kHostileEntries) {
      Name(s, {"", mode, true}, entry);
      Name(s, {"", mode, false}, entry);
    }
    Name(s, {"", mode, true}, "Duel");
    const FolderState before = ReadFolderState(s.root);
    ASSERT_TRUE(s.form->StartServer(mode)) << ::testing::PrintToString(s.prompter.Messages());
    const FolderState after = ReadFolderState(s.root);
    for (const auto& [rel, bytes] : after.files) {
      if (!before.files.count(rel)) {
        EXPECT_EQ(rel, "game/System/Duel.ini");
      } else {
        EXPECT_EQ(bytes, before.files.at(rel)) << rel;
      }
    }
    ASSERT_EQ(s.starter.requests.size(), 1u);
    const tarnhold::ProcessRequest& r = s.starter.requests[0];
    const std::vector<std::string>& a = r.arguments;
    EXPECT_NE(std::find(a.begin(), a.end(), "ini=Duel.ini"), a.end()) << ::testing::PrintToString(a);
    EXPECT_NE(std::find(a.begin(), a.end(), std::string("log=") + (arena ? "Arena.log" : "Citadel.log")), a.end())
        << ::testing::PrintToString(a);
    EXPECT_EQ(r.workingFolder, s.root + "game/System");
  }
}

// Map files whose names the command interpreter or the server's command line
// would take apart: listed, but refused at start before anything is written.
TEST(TarnholdHostileStart, MapNamesThatCannotBePassedAreRefused) {
  const char* const maps[] = {"arena&x.qen", "arena x.qen", "arena%1%.qen", "arena\"q.qen", "arena|p.qen",
                              "arena^c.qen", "arena<a>.qen", "arena..qen", "arena;rm?.qen", "battle2 x.qen",
                              "battle3&y.qen"};
  TarnholdSession s([&](const std::string& root) {
    for (const char* m : maps) WriteFileBytes(root + "game/Maps/" + m, "");
  });
  for (const char* m : maps) {
    SCOPED_TRACE(m);
    const bool arena = std::string(m).rfind("arena", 0) == 0;
    const tarnhold::ListBox list = arena ? tarnhold::ListBox::ArenaSelectMap : tarnhold::ListBox::CitadelSelectMap;
    if (!arena) s.form->Controls().SetNumberOfCitadels(m[6] - '0');
    const auto& items = s.form->Controls().List(list).items;
    const auto it = std::find(items.begin(), items.end(), m);
    ASSERT_NE(it, items.end()) << ::testing::PrintToString(items);
    s.form->Controls().SelectListEntry(list, static_cast<int>(it - items.begin()));
    const FolderState before = ReadFolderState(s.root);
    const std::size_t shown = s.MessageCount();
    EXPECT_FALSE(s.form->StartServer(arena ? tarnhold::Mode::Arena : tarnhold::Mode::Citadel));
    ASSERT_EQ(s.MessageCount(), shown + 1);
    EXPECT_NE(s.prompter.Messages().back().find(m), std::string::npos) << s.prompter.Messages().back();
    EXPECT_TRUE(s.starter.requests.empty());
    const FolderState after = ReadFolderState(s.root);
    EXPECT_TRUE(after.SameContent(before)) << DescribeDifference(before, after);
  }
}

// ---------------------------------------------------------------------------
// VORNA: Add Artifact.

struct Added {
  bool stored = false;
  std::string record;  // the new record's 90 bytes as stored
};

// Types the two names and presses Add; what the catalogue gained.
Added AddArtifact(VornaSession& s, const std::string& name, const std::string& className) {
  const std::string before = ReadFileBytes(s.root + "app/Artifact.dat");
  s.form->catalogue().OpenAddArtifact();
  EXPECT_TRUE(s.form->catalogue().SetAddArtifactName(name));
  EXPECT_TRUE(s.form->catalogue().SetAddArtifactClassName(className));
  s.form->AddArtifactAdd();
  const std::string after = ReadFileBytes(s.root + "app/Artifact.dat");
  Added a;
  a.stored = after.size() == before.size() + 90;
  if (a.stored) {
    EXPECT_EQ(after.substr(0, before.size()), before);
    a.record = after.substr(before.size());
  }
  return a;
}

std::string Padded(const std::string& bytes) { return bytes + std::string(30 - bytes.size(), ' '); }

TEST(VornaAddArtifact, ThirtyCharacterNamesAreStoredExactly) {
  VornaSession s;
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  const std::string cls = "VelithInvThirtyCharacterClass0";
  ASSERT_EQ(name.size(), 30u);
  ASSERT_EQ(cls.size(), 30u);
  const Added a = AddArtifact(s, name, cls);
  ASSERT_TRUE(a.stored);
  EXPECT_EQ(a.record.substr(0, 30), cls);
  EXPECT_EQ(a.record.substr(30, 30), name);
  EXPECT_EQ(a.record.substr(60, 30), "k_" + name.substr(0, 28));  // the key is cut to its width
  EXPECT_EQ(s.catalogue().gLastRecord, s.form->catalogue().File().CountRecords());
}

TEST(VornaAddArtifact, LongerNamesAndCharactersOutsideTheCodePageAreRefused) {
  VornaSession s;
  const std::string catalogue = ReadFileBytes(s.root + "app/Artifact.dat");
  s.form->catalogue().OpenAddArtifact();
  ASSERT_TRUE(s.form->catalogue().SetAddArtifactName("Kept"));
  ASSERT_TRUE(s.form->catalogue().SetAddArtifactClassName("VelithInvKept"));
  const char* const refused[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde",  // 31 characters
                                 "\xce\xa9mega",                     // Greek capital omega
                                 "\xe6\x97\xa5\xe6\x9c\xac",         // two CJK characters
                                 "fire \xf0\x9f\x94\xa5",            // an emoji
                                 "bad \xff\xfe utf-8"};
  for (const char* text : refused) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_FALSE(s.form->catalogue().SetAddArtifactName(text));
    EXPECT_FALSE(s.form->catalogue().SetAddArtifactClassName(text));
    EXPECT_EQ(s.catalogue().AddArtifact.txtName, "Kept");
    EXPECT_EQ(s.catalogue().AddArtifact.txtClassName, "VelithInvKept");
  }
  EXPECT_EQ(ReadFileBytes(s.root + "app/Artifact.dat"), catalogue);
}

TEST(VornaAddArtifact, BlanksOnlyAreNoNameAndChangeNothing) {
  for (const auto& [name, cls] : {std::pair<std::string, std::string>{"     ", "VelithInvBlank"},
                                  {"Blank Class", "          "},
                                  {std::string(30, ' '), std::string(30, ' ')}}) {
    SCOPED_TRACE("[" + name + "] [" + cls + "]");
    VornaSession s;
    const FolderState before = ReadFolderState(s.root);
    const std::size_t shown = s.MessageCount();
    const std::int32_t records = s.catalogue().gLastRecord;
    EXPECT_FALSE(AddArtifact(s, name, cls).stored);
    EXPECT_EQ(s.MessageCount(), shown);
    EXPECT_EQ(s.catalogue().gLastRecord, records);
    const FolderState after = ReadFolderState(s.root);
    EXPECT_TRUE(after.SameContent(before)) << DescribeDifference(before, after);
  }
}

// Characters of the code page beyond ASCII, and names that look like paths,
// commands or quoted fields: stored as the code page's bytes, nothing else
// written anywhere, and they read back as typed.
TEST(VornaAddArtifact, CodePageAndPathLikeNamesAreStoredAsText) {
  struct Case {
    std::string name, cls, nameBytes;
  };
  const Case cases[] = {
      {"Caf\xc3\xa9 \xe2\x82\xacuro \xc5\x92", "VelithInvCafe", "Caf\xe9 \x80uro \x8c"},
      {"../../etc/passwd", "VelithInvPath", "../../etc/passwd"},
      {"a\\b/c:d*e?f", "VelithInvSlashes", "a\\b/c:d*e?f"},
      {"\"Quoted\", with comma", "VelithInvQuoted", "\"Quoted\", with comma"},
      {"%PATH% & | <x> ^", "VelithInvShell", "%PATH% & | <x> ^"},
  };
  VornaSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    const FolderState before = ReadFolderState(s.root);
    const Added a = AddArtifact(s, c.name, c.cls);
    ASSERT_TRUE(a.stored) << ::testing::PrintToString(s.prompter.Messages());
    EXPECT_EQ(a.record.substr(0, 30), Padded(c.cls));
    EXPECT_EQ(a.record.substr(30, 30), Padded(c.nameBytes));
    std::string key = c.nameBytes;
    std::erase(key, ' ');
    EXPECT_EQ(a.record.substr(60, 30), Padded(("k_" + key).substr(0, 30)));
    const FolderState after = ReadFolderState(s.root);
    for (const auto& [rel, bytes] : after.files) {
      if (rel != "app/Artifact.dat") {
        EXPECT_TRUE(before.files.count(rel) && before.files.at(rel) == bytes) << rel;
      }
    }
    EXPECT_EQ(after.folders, before.folders);
    EXPECT_EQ(s.form->catalogue().GetShowName(c.cls), c.name);
  }
}

// ---------------------------------------------------------------------------
// Texts with quote marks in the model: a saved ConfigFile opens again.

TEST(HostileText, QuoteInAChatMessageSurvivesSaveAndOpen) {
  VornaSession s([](const std::string& root) {
    std::string ini = ReadFileBytes(root + "game/System/User.ini");
    const std::string from = "Z=Say Well fought, all of you!";
    ASSERT_NE(ini.find(from), std::string::npos);
    ini.replace(ini.find(from), from.size(), "Z=Say \"gg\", said the \"winner\"");
    WriteFileBytes(root + "game/System/User.ini", ini);
  });
  const std::string model = s.Model();
  ASSERT_NE(model.find("\"gg\""), std::string::npos);
  s.dir.MakeDir("saves");
  ASSERT_TRUE(s.form->SaveCfgFile(s.root + "saves/quotes.cfg"));
  s.form->hands().ClickHandSlot(1, 1);
  EXPECT_TRUE(s.form->OpenCfgFile(s.root + "saves/quotes.cfg")) << ::testing::PrintToString(s.prompter.Messages());
  EXPECT_EQ(s.Model(), model);
}

}  // namespace
}  // namespace qen::robustness
