// The generator of the shipped catalogue: how the source reads, what it
// refuses, and the bytes of the records it builds.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtifactCatalogueSource.h"
#include "TempDir.h"

namespace {

using qen::assets::BuildArtifactDat;
using qen::assets::CatalogueEntry;
using qen::assets::ImageKeyFor;
using qen::assets::ParseCatalogueSource;

// Pads the text with blanks to the 30 bytes of one record field, so "Seal" is followed by 26
// blanks. The length is counted in bytes, so expected texts are passed in Windows-1252, one byte
// to a character. The text must not exceed 30 bytes, because the unsigned subtraction would wrap
// round to a huge count.
std::string Field(const std::string& text) { return text + std::string(30 - text.size(), ' '); }

TEST(ImageKeyFor, IsKPrefixAndDisplayNameWithoutBlanks) {
  // Blanks go wherever they stand: leading, trailing, doubled or between words. The last case
  // makes 32 characters from "k_" and 30 letters, so the final "cd" is lost.
  const std::pair<const char*, const char*> cases[] = {
      {"Air Pulse", "k_AirPulse"},
      {"Aura of Unraveling", "k_AuraofUnraveling"},
      {"Distant Eye", "k_DistantEye"},
      {"Personal Shield", "k_PersonalShield"},
      {"Fireball", "k_Fireball"},
      {"  Wall of  Air ", "k_WallofAir"},
      // Cut to the 30 characters of the field.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "k_ABCDEFGHIJKLMNOPQRSTUVWXYZab"},
  };
  for (const auto& [show, key] : cases) EXPECT_EQ(ImageKeyFor(show), key) << show;
}

TEST(ParseCatalogueSource, ReadsFieldsSkippingCommentsBlanksAndCarriageReturns) {
  // Mixes both kinds of line end and puts blanks around the fields, so trimming is checked
  // together with the skipping of lines.
  const std::string source =
      "# comment line\r\n"
      "\r\n"
      "   VelithInvAirBurst ,  Air Pulse , k_AirPulse  \r\n"
      "  # indented comment\n"
      "Seal,Seal,k_Seal";  // no line end at the end of the file
  std::vector<CatalogueEntry> entries;
  std::string error;
  ASSERT_TRUE(ParseCatalogueSource(source, "src.csv", entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].className, "VelithInvAirBurst");
  EXPECT_EQ(entries[0].showName, "Air Pulse");
  EXPECT_EQ(entries[0].keyName, "k_AirPulse");
  EXPECT_EQ(entries[0].line, 3);
  EXPECT_EQ(entries[1].className, "Seal");
  EXPECT_EQ(entries[1].line, 5);
}

TEST(ParseCatalogueSource, RefusesBrokenSources) {
  struct Case {
    const char* name;
    std::string source;
    std::string messagePart;
  };
  const std::string good = "VelithInvFireball, Fireball, k_Fireball\n";
  const Case cases[] = {
      {"two fields", good + "VelithInvHeal, Heal\n", "src.csv:2: expected class name, display name and image key"},
      {"four fields", good + "VelithInvHeal, Heal, k_Heal, extra\n", "src.csv:2: expected"},
      {"empty class", good + " , Heal, k_Heal\n", "src.csv:2: empty class name"},
      {"empty display name", good + "VelithInvHeal, , k_Heal\n", "src.csv:2: empty display name"},
      {"empty key", good + "VelithInvHeal, Heal,\n", "src.csv:2: empty image key"},
      {"key keeps a blank", "VelithInvAirBurst, Air Pulse, k_Air Pulse\n", "src.csv:1: image key \"k_Air Pulse\""},
      {"key of other case", "VelithInvAirBurst, Air Pulse, k_Airpulse\n", "expected \"k_AirPulse\""},
      {"key without prefix", "VelithInvAirBurst, Air Pulse, AirPulse\n", "expected \"k_AirPulse\""},
      {"key of another name", good + "VelithInvHeal, Heal, k_Fireball\n", "src.csv:2: image key \"k_Fireball\""},
      {"duplicate class", good + "VelithInvFireball, Fire Ball2, k_FireBall2\n",
       "src.csv:2: class name \"VelithInvFireball\" already used on line 1"},
      {"duplicate display name", good + "VelithInvFire, Fireball, k_Fireball\n",
       "src.csv:2: display name \"Fireball\" already used on line 1"},
      {"duplicate key from blanks", good + "# gap\nVelithInvFire, Fire ball, k_Fireball\n",
       "src.csv:3: image key \"k_Fireball\" already used on line 1"},
      {"class too long", "VelithInvAVeryLongClassNameIsCut, Long, k_Long\n", "longer than 30 characters"},
      {"character outside the code page", "VelithInvSnow, Snow \xE2\x98\x83, k_Snow\xE2\x98\x83\n",
       "outside Windows-1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with an entry already in the list, so a parser that clears or fills the list before
    // it finds the fault is caught below.
    std::vector<CatalogueEntry> entries = {{"Kept", "Kept", "k_Kept", 9}};
    std::string error;
    EXPECT_FALSE(ParseCatalogueSource(c.source, "src.csv", entries, error));
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    ASSERT_EQ(entries.size(), 1u);  // untouched on a fault
    EXPECT_EQ(entries[0].className, "Kept");
  }
}

TEST(BuildArtifactDat, WritesNinetyByteBlankPaddedWindows1252Records) {
  // Exactly 30 characters, so the display name fills its field with no padding. The key in the
  // source has 32 characters and still parses; its record keeps "k_" and the first 28 letters.
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  // The source is UTF-8 and the records are Windows-1252: C3 89 becomes C9, C3 A9 becomes E9 and
  // E2 82 AC becomes 80. The literal is split before "Coin" because C is a hex digit and would
  // otherwise be read as part of the escape.
  const std::string source = "Seal, Seal, k_Seal\n"
                             "VelithInv\xC3\x89t\xC3\xA9, \xE2\x82\xAC Coin, k_\xE2\x82\xAC" "Coin\n"
                             "VelithInvLong, " + thirty + ", k_" + thirty + "\n";
  std::vector<CatalogueEntry> entries;
  std::string error;
  ASSERT_TRUE(ParseCatalogueSource(source, "src.csv", entries, error)) << error;
  const std::string bytes = BuildArtifactDat(entries);
  const std::string expected = Field("Seal") + Field("Seal") + Field("k_Seal") +
                               Field("VelithInv\xC9t\xE9") + Field("\x80 Coin") + Field("k_\x80" "Coin") +
                               Field("VelithInvLong") + Field(thirty) + Field("k_" + thirty.substr(0, 28));
  // Three records of three 30-byte fields make 270 bytes, which leaves no room for a header,
  // separators or line ends.
  EXPECT_EQ(bytes.size(), 3u * 90u);
  EXPECT_EQ(bytes, expected);
}

TEST(BuildArtifactDat, NoEntriesGiveAnEmptyFile) { EXPECT_TRUE(BuildArtifactDat({}).empty()); }

// The tool itself: a faulty source fails the build step and writes nothing.
TEST(MakeAssetsTool, RefusesFaultySourceWithExitCodeAndWritesNothing) {
  qen::test::TempDir dir;
  // The second line repeats the class name of the first, while its display name and key are new,
  // so only the class can be refused.
  dir.Write("bad.csv", "VelithInvFireball, Fireball, k_Fireball\nVelithInvFireball, Heal, k_Heal\n");
  dir.Write("good.csv", "VelithInvFireball, Fireball, k_Fireball\nVelithInvHeal, Heal, k_Heal\n");

  QProcess bad;
  bad.start(QEN_MAKE_ASSETS, {"catalogue", QString::fromStdString(dir.File("bad.csv")),
                              QString::fromStdString(dir.File("Bad.dat"))});
  // Also fails when the tool could not be started, so a wrong program path is not taken for a
  // refusal.
  ASSERT_TRUE(bad.waitForFinished(30000));
  // An exit code means something only after a normal exit, so a crash is ruled out first.
  EXPECT_EQ(bad.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(bad.exitCode(), 1);
  // Looks for a part of the output, since the tool is given a full path and may print more in
  // front of the file name.
  EXPECT_TRUE(bad.readAllStandardError().contains("bad.csv:2: class name \"VelithInvFireball\" already used"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("Bad.dat"))));

  // The same call with a sound source has to succeed, which shows that the refusal above came from
  // the duplicate class and not from the way the tool is called.
  QProcess good;
  good.start(QEN_MAKE_ASSETS, {"catalogue", QString::fromStdString(dir.File("good.csv")),
                               QString::fromStdString(dir.File("out/Good.dat"))});
  ASSERT_TRUE(good.waitForFinished(30000));
  EXPECT_EQ(good.exitCode(), 0) << good.readAllStandardError().toStdString();
  EXPECT_EQ(dir.Read("out/Good.dat"),
            Field("VelithInvFireball") + Field("Fireball") + Field("k_Fireball") + Field("VelithInvHeal") +
                Field("Heal") + Field("k_Heal"));
}

}  // namespace
