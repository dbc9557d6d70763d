#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "FixedText.h"
#include "GamePaths.h"
#include "TempDir.h"
#include "VornaTexts.h"
#include "catalogue/ArtifactCatalogue.h"

namespace vorna {
namespace {

using test::CatalogueBytes;

TEST(ArtifactCatalogue, RecordCountRoundsHalfToEven) {
  struct Case {
    long long bytes;
    int records;
  } cases[] = {{0, 0}, {44, 0}, {45, 0}, {46, 1}, {90, 1}, {135, 2}, {180, 2}, {225, 2}, {270, 3}, {315, 4}, {900, 10}};
  for (const auto& c : cases) EXPECT_EQ(RecordCountForLength(c.bytes), c.records) << c.bytes;

  qen::test::TempDir tmp;
  for (const auto& c : cases) {
    tmp.Write("Artifact.dat", std::string(static_cast<std::size_t>(c.bytes), 'x'));
    EXPECT_EQ(ArtifactCatalogue(tmp.File("Artifact.dat")).CountRecords(), c.records) << c.bytes;
  }
  EXPECT_EQ(ArtifactCatalogue(tmp.File("missing.dat")).CountRecords(), 0);
}

class CatalogueFile : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp.Write("Artifact.dat", CatalogueBytes({{"VelithInvFireball", "Fireball", "k_Fireball"},
                                               {"VelithInvHeal", "Heal", "k_Heal"},
                                               {"ClassX", "Fireball", "k_Other"},
                                               {"VelithInvHeal", "Second Heal", "k_Heal2"}}));
    cat.SetPath(tmp.File("Artifact.dat"));
  }
  qen::test::TempDir tmp;
  ArtifactCatalogue cat;
};

TEST_F(CatalogueFile, MatchingIsExactAfterTrimmingAndCutting) {
  struct Case {
    std::optional<std::string> cls, show;
    int last;
    int expected;
  } cases[] = {
      {"VelithInvHeal", std::nullopt, 4, 2},
      {"  VelithInvHeal  ", std::nullopt, 4, 2},  // blanks around the query are trimmed
      {"velithinvheal", std::nullopt, 4, -1},     // case counts
      {std::nullopt, "Fireball", 4, 1},           // the first record wins
      {"ClassX", std::nullopt, 4, 3},
      {"ClassX", std::nullopt, 2, -1},  // scans stop at the record count
      {"ClassX", "Heal", 4, 2},         // either name; the lower record number wins
      {"Nothing", "Heal", 4, 2},
      {"VelithInvHeal" + std::string(17, ' ') + "tail", std::nullopt, 4, 2},  // compared by its first 30 characters
      {"VelithInvHeal", std::nullopt, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cat.FindArtifact(ArtifactQuery{c.cls, c.show}, c.last), c.expected)
        << c.cls.value_or("-") << "/" << c.show.value_or("-") << "/" << c.last;
}

TEST_F(CatalogueFile, LookupsGiveNamesOrBlanks) {
  EXPECT_EQ(cat.GetKeyName("VelithInvHeal", 4), "k_Heal" + std::string(24, ' '));
  EXPECT_EQ(cat.GetKeyName("Unknown", 4), std::string(30, ' '));
  EXPECT_EQ(cat.GetShowName(" VelithInvFireball ", 4), "Fireball");
  EXPECT_EQ(cat.GetShowName("Unknown", 4), "");
  const ArtifactRecord none = cat.GetArtifactData(-1, 4);
  EXPECT_EQ(none.Class_Name, "");
  EXPECT_EQ(none.Key_Name, "");
  EXPECT_EQ(qen::TrimBlanks(cat.GetArtifactData(3, 4).Class_Name), "ClassX");
  EXPECT_EQ(cat.FindImageKey("k_Heal2", 4), 4);
  EXPECT_EQ(cat.FindImageKey("k_Heal2", 3), -1);
}

// A record with a line break or a NUL in any name (NUL padding from another
// tool) is never listed; no look-up by name finds it either, and a later
// record of the same name is found instead.
TEST(ArtifactCatalogueFile, RecordsWithLineBreaksAreFoundByNoName) {
  qen::test::TempDir tmp;
  tmp.Write("Artifact.dat", CatalogueBytes({{"Padded", "Padded", std::string("k_Pad\0\0\0", 8)},
                                             {"Split\r\nClass", "Split", "k_Split"},
                                             {"Show", "Sh\now", "k_Show"},
                                             {"Padded", "Padded Again", "k_Pad2"},
                                             {"Fine", "Fine", "k_Fine"}}));
  ArtifactCatalogue cat(tmp.File("Artifact.dat"));
  EXPECT_EQ(cat.FindArtifact({"Padded", std::nullopt}, 5), 4);
  EXPECT_EQ(cat.GetKeyName("Padded", 5), "k_Pad2" + std::string(24, ' '));
  EXPECT_EQ(cat.GetShowName("Padded", 5), "Padded Again");
  EXPECT_EQ(cat.TrimmedKeyName("Padded", 5), "k_Pad2");
  EXPECT_EQ(cat.GetKeyName("Padded", 3), std::string(30, ' '));  // the good one lies beyond the scan
  EXPECT_EQ(cat.TrimmedKeyName("Padded", 3), "");
  EXPECT_EQ(cat.FindArtifact({"Split\r\nClass", std::nullopt}, 5), -1);
  EXPECT_EQ(cat.FindArtifact({std::nullopt, "Split"}, 5), -1);
  EXPECT_EQ(cat.GetShowName("Show", 5), "");
  EXPECT_EQ(cat.FindImageKey("k_Show", 5), -1);
  EXPECT_EQ(cat.FindImageKey(std::string("k_Pad\0\0\0", 8), 5), -1);
  EXPECT_EQ(cat.FindArtifact({"Fine", std::nullopt}, 5), 5);
}

TEST_F(CatalogueFile, CacheIsCheckedAgainstTheFileBeforeEveryUse) {
  EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), 3);
  EXPECT_EQ(cat.FindArtifact({std::nullopt, "Second Heal"}, 4), 4);
  EXPECT_EQ(cat.FindImageKey("k_Other", 4), 3);
  const long long reads = cat.ReloadCount();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), 3);
  EXPECT_EQ(cat.ReloadCount(), reads);  // no scan per look-up

  // Another program replaces the file: the next look-up sees it at once.
  ASSERT_TRUE(qen::WriteFileAtomic(tmp.File("Artifact.dat"),
                                   CatalogueBytes({{"ClassX", "New X", "k_NewX"}, {"ClassY", "Y", "k_Y"}})));
  EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), 1);
  EXPECT_EQ(cat.GetShowName("ClassX", 4), "New X");
  // Every look-up by name answers from the new file, by show name and by key too.
  EXPECT_EQ(cat.FindArtifact({std::nullopt, "Second Heal"}, 4), -1);
  EXPECT_EQ(cat.FindArtifact({std::nullopt, "Y"}, 4), 2);
  EXPECT_EQ(cat.FindImageKey("k_Other", 4), -1);
  EXPECT_EQ(cat.FindImageKey("k_NewX", 4), 1);
  EXPECT_EQ(cat.ReloadCount(), reads + 1);

  // A change of size in place is seen too.
  tmp.Write("Artifact.dat", CatalogueBytes({{"ClassY", "Y", "k_Y"}}));
  EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), -1);
  std::remove(tmp.File("Artifact.dat").c_str());
  EXPECT_EQ(cat.GetShowName("ClassY", 4), "");
}

TEST_F(CatalogueFile, APinChecksTheFileOnceForManyLookups) {
  const long long checks = cat.CheckCount();
  {
    const ArtifactCatalogue::Pin pin(cat);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), 3);
  }
  EXPECT_EQ(cat.CheckCount(), checks + 1);
  EXPECT_EQ(cat.FindArtifact({"ClassX", std::nullopt}, 4), 3);
  EXPECT_EQ(cat.CheckCount(), checks + 2);  // outside a pin every look-up checks
}

TEST(ArtifactCatalogueFile, EmptyAndPartialFiles) {
  qen::test::TempDir tmp;
  ArtifactCatalogue cat(tmp.File("Artifact.dat"));
  EXPECT_EQ(cat.FindArtifact({"A", "B"}, 0), -1);
  EXPECT_EQ(cat.GetKeyName("A", 5), std::string(30, ' '));
  EXPECT_FALSE(qen::FileExists(tmp.File("Artifact.dat")));  // a look-up never creates the file

  // A trailing partial record counts when rounding includes it; its missing
  // bytes read as blanks.
  tmp.Write("Artifact.dat", CatalogueBytes({{"A", "Art A", "k_A"}}) + (std::string("B") + std::string(29, ' ') + "Art B" + std::string(14, ' ')));
  ASSERT_EQ(cat.CountRecords(), 2);  // 135 bytes
  EXPECT_EQ(cat.GetShowName("B", 2), "Art B");
  EXPECT_EQ(cat.GetKeyName("B", 2), std::string(30, ' '));
  const std::vector<ArtifactRecord> records = cat.Records(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Class_Name, "B" + std::string(29, ' '));
  EXPECT_EQ(records[1].Show_Name, "Art B" + std::string(25, ' '));
  EXPECT_EQ(records[1].Key_Name, std::string(30, ' '));
  EXPECT_EQ(records[0].Key_Name, "k_A" + std::string(27, ' '));
}

TEST(ArtifactCatalogueFile, AppendAndDeleteRewriteAtomically) {
  qen::test::TempDir tmp;
  tmp.Write("Artifact.dat", CatalogueBytes({{"A", "Art A", "k_A"}, {"B", "Art B", "k_B"}, {"C", "Art C", "k_C"}}));
  ArtifactCatalogue cat(tmp.File("Artifact.dat"));
  qen::FileError error;
  ASSERT_TRUE(cat.Delete(1, 3, &error));
  EXPECT_EQ(tmp.Read("Artifact.dat"), CatalogueBytes({{"B", "Art B", "k_B"}, {"C", "Art C", "k_C"}}));
  EXPECT_EQ(cat.FindArtifact({"B", std::nullopt}, 2), 1);

  // A longer Artifact.tmp left from an earlier run does not matter.
  tmp.Write("Artifact.tmp", std::string(900, 'z'));
  ASSERT_TRUE(cat.Delete(2, 2, &error));
  EXPECT_EQ(tmp.Read("Artifact.dat"), CatalogueBytes({{"B", "Art B", "k_B"}}));

  ASSERT_TRUE(cat.Append(MakeArtifactRecord(" D ", " Art D ", "k_D"), 1, &error));
  EXPECT_EQ(tmp.Read("Artifact.dat"), CatalogueBytes({{"B", "Art B", "k_B"}, {"D", "Art D", "k_D"}}));

  // A full disk: the file stays as it was.
  const std::string before = tmp.Read("Artifact.dat");
  qen::SetAtomicWriteFailAfterBytes(10);
  EXPECT_FALSE(cat.Append(MakeArtifactRecord("E", "Art E", "k_E"), 2, &error));
  EXPECT_FALSE(cat.Delete(1, 2, &error));
  qen::SetAtomicWriteFailAfterBytes(-1);
  EXPECT_EQ(error.path, tmp.File("Artifact.dat"));
  EXPECT_FALSE(error.reason.empty());
  EXPECT_EQ(tmp.Read("Artifact.dat"), before);
}

TEST(ArtifactCatalogueFile, RecordsAreCutAtThirtyCharacters) {
  const ArtifactRecord r = MakeArtifactRecord("C", "ThirtyCharactersWithoutBlanks1", "k_ThirtyCharactersWithoutBlanks1");
  EXPECT_EQ(r.Key_Name, "k_ThirtyCharactersWithoutBlank");
  EXPECT_EQ(r.Key_Name.size(), 30u);
}

// The names a list is built from are the records' fields, trimmed: over
// blanks on either side, Windows-1252 letters (a blank next to them too),
// line breaks and NULs inside a field, a field of blanks only and a partial
// last record.
TEST(ArtifactCatalogueFile, TrimmedNamesAreTheTrimmedFields) {
  qen::test::TempDir tmp;
  const auto field = [](std::string text) {
    text.resize(30, ' ');
    return text;
  };
  std::string bytes;
  bytes += field("  Plain") + field("Shown  ") + field("   k_plain   ");
  bytes += field(" Caf\xE9 ") + field("\xC9t\xE9 \xE0 la mer") + field("k_\xFC");
  bytes += field("Line\r\nbreak") + field(std::string("Nu\0l", 4)) + field("");
  bytes += field("") + field("") + field("k_blank");
  bytes += field("Partial") + "Sho" + std::string(17, ' ');  // 50 bytes: counted, the rest blanks
  tmp.Write("Artifact.dat", bytes);
  ArtifactCatalogue cat(tmp.File("Artifact.dat"));
  const std::int32_t count = cat.CountRecords();
  ASSERT_EQ(count, 5);
  const ArtifactCatalogue::Pin pin(cat);
  const std::vector<ArtifactRecord> records = cat.Records(count);
  const std::vector<ArtifactCatalogue::Names> names = cat.TrimmedNames(count);
  ASSERT_EQ(names.size(), records.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].Class_Name, qen::TrimBlanks(records[i].Class_Name)) << i;
    EXPECT_EQ(names[i].Show_Name, qen::TrimBlanks(records[i].Show_Name)) << i;
    EXPECT_EQ(names[i].Key_Name, qen::TrimBlanks(records[i].Key_Name)) << i;
  }
  EXPECT_EQ(names[1].Class_Name, "Caf\xC3\xA9");
  EXPECT_EQ(names[4].Show_Name, "Sho");
  EXPECT_EQ(cat.TrimmedNames(2).size(), 2u);
}

}  // namespace
}  // namespace vorna
