/*
 * Pins the byte layout of the two saved settings records, arena and citadel. The encoding tests
 * read texts and numbers at literal offsets instead of going through the decoder, so a mistake
 * shared by both directions would still show. The decoding tests then send settings through both
 * directions and state what is trimmed on the way. The last test covers putting a new record at
 * the front of existing file content.
 */
#include "ConfigRecords.h"

#include <gtest/gtest.h>

#include "SettingsPathCases.h"

namespace tarnhold {
namespace {

// Reads the little-endian 16-bit number at offset straight from the bytes.
int At16(const std::string& r, std::size_t offset) {
  // Without the unsigned casts a byte such as 0xD4 could be sign-extended where char is signed,
  // and spoil the high byte.
  const int v = static_cast<unsigned char>(r[offset]) | (static_cast<unsigned char>(r[offset + 1]) << 8);
  // Undoes two's complement: the bytes D4 FE give 0xFED4 = 65236, and 65236 - 65536 = -300.
  return v >= 0x8000 ? v - 0x10000 : v;
}

// Pads with blanks on the right, as the records do. The text must not be longer than width: the
// subtraction is unsigned and would wrap to a huge count.
std::string Field(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Blanks around the folder, arena map, arena server name and admin password are there to show
// trimming; the tests expect these texts without them. CycleLevels and AutoTeamSelection are both
// 1, so a test of their order has to change one.
ServerSettings Sample() {
  ServerSettings s;
  s.GameFolder = "  /srv/qen/  ";
  s.TimeLimit = 45;
  s.PlayerCountLimit = 12;
  s.MaxClientFrameRate = 25;
  s.KillsToWin = 100;
  s.SealsToWin = 4;
  s.SealsPerCitadel = 3;
  s.MaxTeamSize = 4;
  s.NumberOfCitadels = 3;
  s.ArenaMap = " arena1.qen ";
  s.CitadelMap = "battle3Ford.qen";
  s.CycleLevels = 1;
  s.AutoTeamSelection = 1;
  s.ArenaServerName = " Arena night ";
  s.CitadelServerName = "Citadel night";
  s.AdminPassword = " adm pw ";
  s.GamePassword = "g\xC3\xA9m";  // é, one byte on disk
  s.LoopServer = 1;
  s.ArenaIniName = "Duel.ini";
  s.ArenaLogName = "Duel.log";
  s.CitadelIniName = "Siege.ini";
  s.CitadelLogName = "Siege.log";
  return s;
}

TEST(ArenaRecord, HoldsEveryFieldAtItsOffset) {
  const std::string r = EncodeArenaRecord(Sample());
  // The fields lie back to back: 255 + 4 * 2 + 255 + 2 + 50 + 25 + 25 + 255 + 255 + 2 = 1132. The
  // ASSERT also keeps the reads below inside the string.
  ASSERT_EQ(r.size(), 1132u);
  EXPECT_EQ(r.substr(0, 255), Field("/srv/qen/", 255));
  EXPECT_EQ(At16(r, 255), 45);
  EXPECT_EQ(At16(r, 257), 12);
  EXPECT_EQ(At16(r, 259), 25);
  EXPECT_EQ(At16(r, 261), 100);
  EXPECT_EQ(r.substr(263, 255), Field("arena1.qen", 255));
  EXPECT_EQ(At16(r, 518), 1);
  EXPECT_EQ(r.substr(520, 50), Field("Arena night", 50));
  EXPECT_EQ(r.substr(570, 25), Field("adm pw", 25));
  // The two UTF-8 bytes of é become the single byte E9, so the padding is counted from three
  // characters, not four.
  EXPECT_EQ(r.substr(595, 25), Field("g\xE9m", 25));
  EXPECT_EQ(r.substr(620, 255), Field("Duel.ini", 255));
  EXPECT_EQ(r.substr(875, 255), Field("Duel.log", 255));
  EXPECT_EQ(At16(r, 1130), 1);
}

TEST(CitadelRecord, HoldsEveryFieldAtItsOffset) {
  ServerSettings s = Sample();
  // The extra trailing blanks cannot be told from padding: 17 characters and 238 blanks are the
  // same 255 bytes as 15 characters and 240 blanks.
  s.CitadelMap = "battle3Ford.qen  ";
  s.TimeLimit = -300;  // numbers are signed
  const std::string r = EncodeCitadelRecord(s);
  // Ten bytes more than the arena record: four more numbers before the map (263 to 269) and a
  // second flag after it (526 and 528).
  ASSERT_EQ(r.size(), 1142u);
  EXPECT_EQ(r.substr(0, 255), Field("/srv/qen/", 255));
  EXPECT_EQ(At16(r, 255), -300);
  EXPECT_EQ(static_cast<unsigned char>(r[255]), 0xD4);  // low byte first
  EXPECT_EQ(static_cast<unsigned char>(r[256]), 0xFE);
  EXPECT_EQ(At16(r, 257), 12);
  EXPECT_EQ(At16(r, 259), 25);
  EXPECT_EQ(At16(r, 261), 100);
  EXPECT_EQ(At16(r, 263), 4);
  EXPECT_EQ(At16(r, 265), 3);
  EXPECT_EQ(At16(r, 267), 4);
  EXPECT_EQ(At16(r, 269), 3);
  EXPECT_EQ(r.substr(271, 255), Field("battle3Ford.qen", 255));
  EXPECT_EQ(At16(r, 526), 1);
  EXPECT_EQ(At16(r, 528), 1);
  EXPECT_EQ(r.substr(530, 50), Field("Citadel night", 50));
  EXPECT_EQ(r.substr(580, 25), Field("adm pw", 25));
  EXPECT_EQ(r.substr(605, 25), Field("g\xE9m", 25));
  EXPECT_EQ(r.substr(630, 255), Field("Siege.ini", 255));
  EXPECT_EQ(r.substr(885, 255), Field("Siege.log", 255));
  EXPECT_EQ(At16(r, 1140), 1);
}

// The sample has 1 in both flags, which would hide a swap; here they differ, so 526 must be the
// team selection and 528 the cycling.
TEST(CitadelRecord, KeepsAutoTeamSelectionBeforeCycleLevels) {
  ServerSettings s = Sample();
  s.AutoTeamSelection = 1;
  s.CycleLevels = 0;
  const std::string r = EncodeCitadelRecord(s);
  EXPECT_EQ(At16(r, 526), 1);
  EXPECT_EQ(At16(r, 528), 0);
}

TEST(ConfigRecords, LongTextsAreCutAtTheirWidth) {
  ServerSettings s = Sample();
  s.ArenaServerName = std::string(60, 'N');
  s.AdminPassword = std::string(30, 'p');
  const std::string r = EncodeArenaRecord(s);
  EXPECT_EQ(r.substr(520, 50), std::string(50, 'N'));
  EXPECT_EQ(r.substr(570, 25), std::string(25, 'p'));
  // A cut text leaves no blank behind: the admin password fills 570 to 594 and the game password
  // begins at 595.
  EXPECT_EQ(r.substr(595, 1), "g");  // the next field starts where the cut one ends
}

TEST(ConfigRecords, DecodingGivesTheFieldsBackTrimmedExceptTheCitadelMap) {
  const ServerSettings in = Sample();
  ServerSettings arena;
  // Each decoder fills the settings object it is handed, so the arena and citadel halves use
  // separate objects and neither can lend the other a value.
  DecodeArenaRecord(EncodeArenaRecord(in), arena);
  EXPECT_EQ(arena.GameFolder, "/srv/qen/");
  EXPECT_EQ(arena.ArenaMap, "arena1.qen");
  EXPECT_EQ(arena.ArenaServerName, "Arena night");
  EXPECT_EQ(arena.AdminPassword, "adm pw");
  EXPECT_EQ(arena.GamePassword, "g\xC3\xA9m");
  EXPECT_EQ(arena.ArenaIniName, "Duel.ini");
  EXPECT_EQ(arena.ArenaLogName, "Duel.log");
  EXPECT_EQ(arena.TimeLimit, 45);
  EXPECT_EQ(arena.PlayerCountLimit, 12);
  EXPECT_EQ(arena.MaxClientFrameRate, 25);
  EXPECT_EQ(arena.KillsToWin, 100);
  EXPECT_EQ(arena.CycleLevels, 1);
  EXPECT_EQ(arena.LoopServer, 1);

  ServerSettings citadel;
  DecodeCitadelRecord(EncodeCitadelRecord(in), citadel);
  // The map keeps its padding: 15 characters and 240 blanks. Code that uses a decoded citadel map
  // has to expect these blanks.
  EXPECT_EQ(citadel.CitadelMap, Field("battle3Ford.qen", 255));
  EXPECT_EQ(citadel.CitadelServerName, "Citadel night");
  EXPECT_EQ(citadel.CitadelIniName, "Siege.ini");
  EXPECT_EQ(citadel.CitadelLogName, "Siege.log");
  EXPECT_EQ(citadel.SealsToWin, 4);
  EXPECT_EQ(citadel.SealsPerCitadel, 3);
  EXPECT_EQ(citadel.MaxTeamSize, 4);
  EXPECT_EQ(citadel.NumberOfCitadels, 3);
  EXPECT_EQ(citadel.AutoTeamSelection, 1);
}

// The game folder's field holds the stored form's bytes as they are, in both
// records, and gives the folder back exactly; records saved with the escaped
// form of earlier versions still load.
TEST(ConfigRecords, GameFolderFieldHoldsTheStoredBytesAndGivesTheFolderBack) {
  for (const qen::test::StoredPathCase& c : qen::test::StoredPathCases()) {
    SCOPED_TRACE(c.path);
    ServerSettings s;
    s.GameFolder = c.path;
    ServerSettings arena, citadel;
    const std::string a = EncodeArenaRecord(s);
    const std::string b = EncodeCitadelRecord(s);
    // Field needs a text no longer than its width, so this has to stop the test first.
    ASSERT_LE(c.bytes.size(), 255u);
    EXPECT_EQ(a.substr(0, 255), Field(c.bytes, 255));
    EXPECT_EQ(b.substr(0, 255), Field(c.bytes, 255));
    DecodeArenaRecord(a, arena);
    DecodeCitadelRecord(b, citadel);
    EXPECT_EQ(arena.GameFolder, c.path);
    EXPECT_EQ(citadel.GameFolder, c.path);
  }
  for (const qen::test::StoredPathCase& c : qen::test::EscapedPathCases()) {
    SCOPED_TRACE(c.bytes);
    std::string a = EncodeArenaRecord(ServerSettings());
    std::string b = EncodeCitadelRecord(ServerSettings());
    // Overwrites just the folder field with bytes the encoder did not write. Both sides are 255
    // bytes long, so the later fields keep their offsets.
    a.replace(0, 255, Field(c.bytes, 255));
    b.replace(0, 255, Field(c.bytes, 255));
    ServerSettings arena, citadel;
    DecodeArenaRecord(a, arena);
    DecodeCitadelRecord(b, citadel);
    EXPECT_EQ(arena.GameFolder, c.path);
    EXPECT_EQ(citadel.GameFolder, c.path);
  }
}

// The length of the new record decides how much old content goes. Content that is empty or shorter
// than the record is replaced whole; from 1136 old bytes the first 1132 go and "tail" stays.
TEST(ConfigRecords, ReplacingTheFirstRecordKeepsLaterBytes) {
  const std::string record(1132, 'R');
  EXPECT_EQ(ReplaceFirstRecord("", record), record);
  EXPECT_EQ(ReplaceFirstRecord("short", record), record);
  EXPECT_EQ(ReplaceFirstRecord(std::string(1132, 'o') + "tail", record), record + "tail");
}

}  // namespace
}  // namespace tarnhold
