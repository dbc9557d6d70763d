// Profile files: reads and writes, per call and batched, byte for byte.
#include "ProfileFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "GamePaths.h"
#include "TempDir.h"

using namespace std::string_literals;

namespace qen {
namespace {

// Puts the bytes into a fresh p.ini and reads one value through the per-call function. The output
// starts as "garbage", so a read that leaves it untouched fails the comparison even where the
// expected value is empty.
std::string PerCallRead(const test::TempDir& dir, const std::string& bytes, std::string_view section,
                        std::string_view key, std::string_view def, std::size_t buf, std::size_t* count) {
  dir.Write("p.ini", bytes);
  std::string out = "garbage";
  *count = ReadProfileString(dir.File("p.ini"), section, key, def, &out, buf);
  return out;
}

// ---------------------------------------------------------------------------
// Reads

struct ReadCase {
  // Shown when a row fails; it has no part in the read.
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  std::string def;
  // The size counts a closing NUL as Windows does, so at most buf - 1 bytes come back: 4 cuts
  // "abcdef" to "abc", and both 1 and 0 give nothing.
  std::size_t buf;
  // Its length is also the expected count, so a row needs no field for that.
  std::string expected;
};

// One table for the per-call and the document test, so a new row checks both ways of reading. Rows
// with NUL bytes need the s suffix, or the text ends at the first NUL. Names are trimmed and
// compared without case for ASCII letters only, and the first matching section is the only one
// searched: a key that stands in a later section of the same name is not found.
const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      {"plain", "[S]\r\nk=v\r\n", "S", "k", "d", 256, "v"},
      {"blanks and tabs around value", "[S]\r\nk= \t v w \t \r\n", "S", "k", "d", 256, "v w"},
      {"double quotes removed", "[S]\r\nk = \"a b\" \r\n", "S", "k", "d", 256, "a b"},
      {"single quotes removed", "[S]\r\nk='a b'\r\n", "S", "k", "d", 256, "a b"},
      {"only one pair removed", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "d", 256, "\"a\""},
      {"mismatched quotes kept", "[S]\r\nk=\"a'\r\n", "S", "k", "d", 256, "\"a'"},
      {"lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "d", 256, "\""},
      {"empty quotes give empty", "[S]\r\nk=\"\"\r\n", "S", "k", "d", 256, ""},
      {"blanks inside quotes kept", "[S]\r\nk=\" a \"\r\n", "S", "k", "d", 256, " a "},
      {"empty value is not the default", "[S]\r\nk=\r\n", "S", "k", "d", 256, ""},
      {"value keeps later equals signs", "[S]\r\nk=a=b\r\n", "S", "k", "d", 256, "a=b"},
      {"section and key without case", "[Engine.Input]\r\nAlt=Fire\r\n", "engine.INPUT", "ALT", "d", 256,
       "Fire"},
      {"names trimmed on both sides", "  [ S \t]  \r\n \t k \t= v\r\n", " s ", "\tK ", "d", 256, "v"},
      {"header text after bracket ignored", "[S] ; note\r\nk=v\r\n", "S", "k", "d", 256, "v"},
      {"header without closing bracket", "[S\r\nk=v\r\n", "S", "k", "d", 256, "v"},
      {"first key wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "d", 256, "1"},
      {"first section wins", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k", "d", 256, "d"},
      {"key of another section not found", "[S]\r\nx=1\r\n[T]\r\nk=2\r\n", "S", "k", "d", 256, "d"},
      {"lines before any section belong to none", "k=0\r\n[S]\r\nk=1\r\n", "S", "k", "d", 256, "1"},
      {"lines before any section never found", "k=0\r\n[S]\r\n", "S", "k", "d", 256, "d"},
      {"missing section gives default", "[S]\r\nk=v\r\n", "T", "k", "dflt", 256, "dflt"},
      {"missing key gives default", "[S]\r\nk=v\r\n", "S", "x", "dflt", 256, "dflt"},
      {"comment is not a key", "[S]\r\n;k=v\r\n", "S", "k", "d", 256, "d"},
      {"line without equals is not a key", "[S]\r\nk\r\n", "S", "k", "d", 256, "d"},
      {"empty file gives default", "", "S", "k", "d", 256, "d"},
      {"cut to buffer minus one", "[S]\r\nk=abcdef\r\n", "S", "k", "d", 4, "abc"},
      {"buffer of one gives nothing", "[S]\r\nk=abcdef\r\n", "S", "k", "d", 1, ""},
      {"buffer of zero gives nothing", "[S]\r\nk=abcdef\r\n", "S", "k", "d", 0, ""},
      {"default cut too", "", "S", "k", "default", 4, "def"},
      {"cut after quotes are removed", "[S]\r\nk=\"abcdef\"\r\n", "S", "k", "d", 3, "ab"},
      {"LF endings", "[S]\nk=v\nm=w\n", "S", "m", "d", 256, "w"},
      {"CR endings", "[S]\rk=v\rm=w\r", "S", "m", "d", 256, "w"},
      {"mixed endings", "[S]\r\nk=v\rm=w\nn=x", "S", "n", "d", 256, "x"},
      {"CR alone ends the line", "[S]\rk=v\r\r\nm=w", "S", "k", "d", 256, "v"},
      {"last line without line end", "[S]\r\nk=v", "S", "k", "d", 256, "v"},
      {"byte-order mark before header", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "d", 256, "v"},
      {"NUL bytes are text", "[S]\r\nk=a\0b\r\n"s, "S", "k", "d", 256, "a\0b"s},
      {"NUL in key name", "[S]\r\nk\0=v\r\n"s, "S", "k\0"s, "d", 256, "v"},
      {"invalid text bytes", "[S\xFF]\r\nk\xC3=\x80\xFE\r\n", "s\xFF", "K\xC3", "d", 256, "\x80\xFE"},
      {"non-ASCII letters compare exactly", "[\xC4]\r\nk=v\r\n", "\xE4", "k", "d", 256, "d"},
  };
  return cases;
}

TEST(ProfileRead, PerCallGivesDocumentedValues) {
  test::TempDir dir;
  for (const ReadCase& c : ReadCases()) {
    std::size_t count = 0;
    const std::string got = PerCallRead(dir, c.file, c.section, c.key, c.def, c.buf, &count);
    EXPECT_EQ(got, c.expected) << c.name;
    // The count is the length after the cut, not the length of the whole value in the file.
    EXPECT_EQ(count, c.expected.size()) << c.name;
  }
}

// Runs the same rows in memory, without a file, through both forms of Read: the one that fills a
// string and returns a count, and the one that returns the string.
TEST(ProfileRead, DocumentGivesSameValues) {
  for (const ReadCase& c : ReadCases()) {
    ProfileDocument doc;
    doc.LoadBytes(c.file);
    std::string out = "garbage";
    const std::size_t count = doc.Read(c.section, c.key, c.def, &out, c.buf);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(count, c.expected.size()) << c.name;
    EXPECT_EQ(doc.Read(c.section, c.key, c.def, c.buf), c.expected) << c.name;
    // The bytes must come back exactly, with byte-order mark, mixed line ends and a last line
    // without end, since Save must not alter lines nobody wrote to.
    EXPECT_EQ(doc.Bytes(), c.file) << c.name << ": loading changes nothing";
  }
}

TEST(ProfileRead, MissingOrUnreadableFileGivesDefault) {
  test::TempDir dir;
  dir.MakeDir("folder.ini");
  // A missing file, a missing folder and a folder in place of the file all count as "no value" for
  // a read, which reports no error.
  for (const std::string& file : {dir.File("none.ini"), dir.File("no/such/folder.ini"), dir.File("folder.ini")}) {
    std::string out;
    // A buffer of 3 leaves room for two bytes, so the default is cut to "df" just as a value from
    // a file would be.
    EXPECT_EQ(ReadProfileString(file, "S", "k", "dflt", &out, 3), 2u) << file;
    EXPECT_EQ(out, "df") << file;
    EXPECT_EQ(ReadProfileString(file, "S", "k", "dflt", 256), "dflt") << file;
  }
  EXPECT_FALSE(FileExists(dir.File("none.ini"))) << "a read never creates the file";
}

// ---------------------------------------------------------------------------
// Writes

struct WriteCase {
  const char* name;
  // Empty stands for a missing file in the per-call test and for an empty document in the other.
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  // The whole file after the write, so a change to any other line shows up as well.
  std::string after;
};

// The rows fix where a write lands. For an existing key, everything after the '=' up to the line
// end is replaced, blanks included, and the line keeps its own end. A new key goes after the last
// key line of the first matching section, or right after the header if there is none. A new
// section goes to the end of the file. New lines end in CR LF whatever the file uses, and a line
// without end gets one first; a file holding just a byte-order mark counts as such a line.
const std::vector<WriteCase>& WriteCases() {
  static const std::vector<WriteCase> cases = {
      {"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
      {"replace keeps the key's spelling and blanks", "[S]\r\n  Key \t= old value \r\nz=1\r\n", "s", "KEY", "new",
       "[S]\r\n  Key \t=new\r\nz=1\r\n"},
      {"replace keeps the line end", "[S]\nk=old\rz=1\n", "S", "k", "v", "[S]\nk=v\rz=1\n"},
      {"replace on a last line without end", "[S]\r\nk=old", "S", "k", "v", "[S]\r\nk=v"},
      {"replace keeps later equals signs out", "[S]\r\nk=a=b\r\n", "S", "k", "c", "[S]\r\nk=c\r\n"},
      {"replace the first of two keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "K", "x", "[S]\r\nk=x\r\nk=2\r\n"},
      {"empty value", "[S]\r\nk=v\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
      {"new empty value", "[S]\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
      {"value written as given", "[S]\r\nk=v\r\n", "S", "k", " \"q\" ", "[S]\r\nk= \"q\" \r\n"},
      {"new key after last key line, not after comments", "[S]\r\na=1\r\n; note\r\n\r\n[T]\r\n", "S", "b", "2",
       "[S]\r\na=1\r\nb=2\r\n; note\r\n\r\n[T]\r\n"},
      {"new key after last key line among comments", "[S]\r\n;c\r\na=1\r\n;d\r\nb=2\r\n\r\n", "S", "c", "3",
       "[S]\r\n;c\r\na=1\r\n;d\r\nb=2\r\nc=3\r\n\r\n"},
      {"new key right after header when no key", "[S]\r\n; note\r\n\r\n[T]\r\nx=1\r\n", "S", "k", "v",
       "[S]\r\nk=v\r\n; note\r\n\r\n[T]\r\nx=1\r\n"},
      {"new key in first matching section", "[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2\r\n", "S", "b", "9",
       "[S]\r\na=1\r\nb=9\r\n[T]\r\n[s]\r\nb=2\r\n"},
      {"new key after LF line keeps that line's end", "[S]\na=1\n[T]\n", "S", "b", "2", "[S]\na=1\nb=2\r\n[T]\n"},
      {"new key after CR line", "[S]\ra=1\r", "S", "b", "2", "[S]\ra=1\rb=2\r\n"},
      {"new key after last line without end", "[S]\r\na=1", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
      {"new key after header without end", "x\r\n[S]", "s", "b", "2", "x\r\n[S]\r\nb=2\r\n"},
      {"line without equals is not a key line", "[S]\r\na=1\r\nword\r\n", "S", "b", "2",
       "[S]\r\na=1\r\nb=2\r\nword\r\n"},
      {"keys before any section ignored", "k=0\r\n", "S", "k", "1", "k=0\r\n[S]\r\nk=1\r\n"},
      {"new section at end", "[S]\r\na=1\r\n\r\n", "T", "b", "2", "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n"},
      {"new section after last line without end", "[S]\na=1", "T", "b", "2", "[S]\na=1\r\n[T]\r\nb=2\r\n"},
      {"new section after CR-only file", "[S]\ra=1\r", "T", "b", "2", "[S]\ra=1\r[T]\r\nb=2\r\n"},
      {"new section names written as given", "", " Mixed Case ", "Key ", "v",
       "[ Mixed Case ]\r\nKey =v\r\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[S]\r\na=1\r\n", "S", "a", "2", "\xEF\xBB\xBF[S]\r\na=2\r\n"},
      {"byte-order mark only", "\xEF\xBB\xBF", "S", "a", "2", "\xEF\xBB\xBF\r\n[S]\r\na=2\r\n"},
      {"NUL bytes kept", "[S]\r\nx=\0\r\n\0\r\n"s, "S", "k", "v\0"s, "[S]\r\nx=\0\r\nk=v\0\r\n\0\r\n"s},
      {"invalid bytes kept", "[S]\r\n\xFF\xFE=\x81\r\n", "S", "k", "\xE9", "[S]\r\n\xFF\xFE=\x81\r\nk=\xE9\r\n"},
      {"value with line break written as is", "[S]\r\nk=v\r\nz=1\r\n", "S", "k", "a\r\nb=c",
       "[S]\r\nk=a\r\nb=c\r\nz=1\r\n"},
      {"key with equals sign written as is", "[S]\r\n", "S", "a=b", "c", "[S]\r\na=b=c\r\n"},
      {"section with bracket written as is", "", "a]b", "k", "v", "[a]b]\r\nk=v\r\n"},
  };
  return cases;
}

TEST(ProfileWrite, PerCallGivesExactBytes) {
  test::TempDir dir;
  for (const WriteCase& c : WriteCases()) {
    dir.Write("p.ini", c.before);
    // An empty row must start without a file, so that the write has to create it; dir.Write has
    // just made an empty one.
    if (c.before.empty()) RemoveFile(dir.File("p.ini"));
    FileError error;
    EXPECT_TRUE(WriteProfileString(dir.File("p.ini"), c.section, c.key, c.value, &error)) << c.name;
    EXPECT_EQ(dir.Read("p.ini"), c.after) << c.name;
  }
}

// Same rows without a file, so a row that fails only in the per-call test points to the file
// handling and not to the placing of lines.
TEST(ProfileWrite, DocumentGivesExactBytes) {
  for (const WriteCase& c : WriteCases()) {
    ProfileDocument doc;
    doc.LoadBytes(c.before);
    doc.Write(c.section, c.key, c.value);
    EXPECT_EQ(doc.Bytes(), c.after) << c.name;
  }
}

TEST(ProfileWrite, WrittenValueReadsBack) {
  test::TempDir dir;
  const std::string file = dir.File("p.ini");
  ASSERT_TRUE(WriteProfileString(file, "Engine.Input", "F1", "Use Seal"));
  // The section is found despite its other case, so no second header appears, and the new key
  // keeps the spelling given here.
  ASSERT_TRUE(WriteProfileString(file, "engine.input", "f2", "  'quoted'  "));
  ASSERT_TRUE(WriteProfileString(file, "Other", "F1", ""));
  EXPECT_EQ(ReadProfileString(file, "ENGINE.INPUT", "F1", "d", 256), "Use Seal");
  // Quotes and outer blanks are written as given and taken off by the read only: the file holds "
  // 'quoted'  " and the read gives "quoted".
  EXPECT_EQ(ReadProfileString(file, "Engine.Input", "F2", "d", 256), "quoted");
  // A key with an empty value is present, so the default "d" must not appear.
  EXPECT_EQ(ReadProfileString(file, "Other", "F1", "d", 256), "");
  EXPECT_EQ(dir.Read("p.ini"), "[Engine.Input]\r\nF1=Use Seal\r\nf2=  'quoted'  \r\n[Other]\r\nF1=\r\n");
}

TEST(ProfileWrite, DocumentSavesOnceAndLoadsMissingFileEmpty) {
  test::TempDir dir;
  ProfileDocument doc;
  // A missing file loads as an empty document and counts as success; a path that cannot be read,
  // such as a folder, makes Load fail.
  ASSERT_TRUE(doc.Load(dir.File("new.ini")));
  EXPECT_EQ(doc.Bytes(), "");
  doc.Write("S", "a", "1");
  doc.Write("S", "b", "2");
  // Reads see earlier writes before anything is saved.
  EXPECT_EQ(doc.Read("s", "B", "d", 256), "2");
  EXPECT_FALSE(FileExists(dir.File("new.ini"))) << "nothing is written before Save";
  ASSERT_TRUE(doc.Save(dir.File("new.ini")));
  EXPECT_EQ(dir.Read("new.ini"), "[S]\r\na=1\r\nb=2\r\n");

  ProfileDocument again;
  ASSERT_TRUE(again.Load(dir.File("new.ini")));
  EXPECT_EQ(again.Read("S", "a", "d", 256), "1");
  // The bytes must arrive whole in the new document. The source is not used again, as nothing here
  // fixes what it holds after the move.
  ProfileDocument moved = std::move(again);
  EXPECT_EQ(moved.Bytes(), "[S]\r\na=1\r\nb=2\r\n");
}

// ---------------------------------------------------------------------------
// Bad input

TEST(ProfileBadInput, LongLinesAreReadWhole) {
  test::TempDir dir;
  const std::string longValue(100000, 'x');
  // A comment line of 70000 equals signs, more than a 16-bit length can count; none of them may
  // turn the line into a key.
  const std::string longComment = ";" + std::string(70000, '=') + "\r\n";
  const std::string bytes = "[S]\r\n" + longComment + "k=" + longValue + "\r\nm=1\r\n";
  dir.Write("p.ini", bytes);
  EXPECT_EQ(ReadProfileString(dir.File("p.ini"), "S", "k", "d", 200000), longValue);
  // The same long value through a buffer of 256 keeps its first 255 bytes.
  EXPECT_EQ(ReadProfileString(dir.File("p.ini"), "S", "k", "d", 256), std::string(255, 'x'));
  EXPECT_EQ(ReadProfileString(dir.File("p.ini"), "S", "m", "d", 256), "1");
  // The new key must land after m=1, with both long lines copied unchanged.
  ASSERT_TRUE(WriteProfileString(dir.File("p.ini"), "S", "n", "2"));
  EXPECT_EQ(dir.Read("p.ini"), "[S]\r\n" + longComment + "k=" + longValue + "\r\nm=1\r\nn=2\r\n");
}

TEST(ProfileBadInput, TenMebibyteFile) {
  test::TempDir dir;
  std::string bytes = "[Head]\r\nfirst=1\r\n";
  std::mt19937 rng(7);
  int section = 0;
  // The size is checked once per section, so the file ends up somewhat larger than 10 MiB.
  while (bytes.size() < 10u * 1024 * 1024) {
    bytes += "[Section" + std::to_string(section++) + "]\n";
    for (int k = 0; k < 40; ++k) {
      // The two random draws are arguments of one call, and C++ leaves their order open, so the
      // bytes may differ between compilers. The checks below compare against the bytes built here
      // and not against fixed text.
      bytes += "Key" + std::to_string(k) + "=" + std::string(rng() % 200, static_cast<char>('a' + rng() % 26)) + "\r\n";
    }
  }
  // The header ends in a lone CR and the last line has no end, so the end of the file tests both
  // cases.
  bytes += "[Tail]\rlast=end";
  dir.Write("big.ini", bytes);
  const std::string file = dir.File("big.ini");
  EXPECT_EQ(ReadProfileString(file, "tail", "LAST", "d", 256), "end");
  EXPECT_EQ(ReadProfileString(file, "Head", "first", "d", 256), "1");
  ASSERT_TRUE(WriteProfileString(file, "Head", "second", "2"));
  const std::string after = dir.Read("big.ini");
  // The first two lines take 8 + 9 = 17 bytes. The new line goes in right after them, and the rest
  // must follow unchanged.
  EXPECT_EQ(after, "[Head]\r\nfirst=1\r\nsecond=2\r\n" + bytes.substr(17));

  ProfileDocument doc;
  ASSERT_TRUE(doc.Load(file));
  doc.Write("Tail", "more", "x");
  // The last line had no end, so CR LF goes in before the new key.
  EXPECT_EQ(doc.Bytes(), after + "\r\nmore=x\r\n");
}

TEST(ProfileBadInput, UnreadableFileFailsWriteAndStaysUntouched) {
  test::TempDir dir;
  dir.MakeDir("folder.ini");
  FileError error;
  // The path exists but cannot be read as a file. The write must fail here and not treat it as an
  // empty file to be replaced.
  EXPECT_FALSE(WriteProfileString(dir.File("folder.ini"), "S", "k", "v", &error));
  EXPECT_EQ(error.path, dir.File("folder.ini"));
  EXPECT_FALSE(error.reason.empty());
  EXPECT_TRUE(DirectoryExists(dir.File("folder.ini")));

  ProfileDocument doc;
  EXPECT_FALSE(doc.Load(dir.File("folder.ini"), &error));
}

TEST(ProfileBadInput, WriteInMissingFolderFails) {
  test::TempDir dir;
  FileError error;
  // A write creates a missing file but not its folder, and the error carries the full path that
  // was asked for.
  EXPECT_FALSE(WriteProfileString(dir.File("missing/p.ini"), "S", "k", "v", &error));
  EXPECT_EQ(error.path, dir.File("missing/p.ini"));
  EXPECT_FALSE(DirectoryExists(dir.File("missing")));
}

// A full disk (or a folder that refuses new files) fails the write and keeps
// the old file whole.
TEST(ProfileBadInput, UnwritableFileFailsAndStaysUntouched) {
  test::TempDir dir;
  const std::string before = "[S]\r\nk=old\r\n";
  dir.Write("p.ini", before);
  // From here until the reset to -1, atomic writes are made to fail. The setting is not tied to
  // one file or document, so it covers both the per-call write and the Save below.
  SetAtomicWriteFailAfterBytes(3);
  FileError error;
  // The result is kept and checked only after the reset, so that the checks and the last write run
  // with normal writing.
  const bool perCall = WriteProfileString(dir.File("p.ini"), "S", "k", "new", &error);
  ProfileDocument doc;
  ASSERT_TRUE(doc.Load(dir.File("p.ini")));
  // The change stays in memory; the Save that follows is what has to fail.
  doc.Write("S", "k", "batched");
  FileError saveError;
  const bool batched = doc.Save(dir.File("p.ini"), &saveError);
  SetAtomicWriteFailAfterBytes(-1);

  EXPECT_FALSE(perCall);
  EXPECT_FALSE(batched);
  EXPECT_EQ(error.path, dir.File("p.ini"));
  // Describe joins the path and the reason with a colon and a blank.
  EXPECT_EQ(saveError.Describe(), dir.File("p.ini") + ": " + saveError.reason);
  EXPECT_EQ(dir.Read("p.ini"), before);
  EXPECT_EQ(ListMatching(dir.path(), "*"), std::vector<std::string>{"p.ini"}) << "no temporary file left";
  // The same write succeeds once the setting is off, so the failure above came from it and left
  // nothing behind that blocks a later write.
  ASSERT_TRUE(WriteProfileString(dir.File("p.ini"), "S", "k", "new"));
  EXPECT_EQ(dir.Read("p.ini"), "[S]\r\nk=new\r\n");
}

// ---------------------------------------------------------------------------
// Per-call and batched agree on random files and random writes.

std::string Pick(std::mt19937& rng, const std::vector<std::string>& from) { return from[rng() % from.size()]; }

// Builds a file of 0 to 13 lines from a small stock of awkward ones: repeated sections in other
// spellings, a header without bracket, keys without name, comments, invalid bytes and a NUL. The
// small stock makes repeated names likely, which is where the "first one wins" rules matter.
std::string RandomProfile(std::mt19937& rng) {
  // CR LF stands twice, so it is drawn half of the time and the other two a quarter each.
  static const std::vector<std::string> endings = {"\r\n", "\r\n", "\n", "\r"};
  static const std::vector<std::string> lines = {
      "[Alpha]", "[alpha]", " [ BETA ] ", "[Gamma] ; c", "[Delta", "[]", "key=1", " Key = \"two\" ", "KEY=3",
      "other=x", "Other\t=\t'y'", "third=", "=nokey", "; comment", ";key=hidden", "", "   ", "word",
      "a=b=c", "\xFF\xFE=\x80", "nul\0=\0"s, "[Alpha]", "beta=2"};
  std::string out;
  // About one file in eight starts with a byte-order mark.
  if (rng() % 8 == 0) out += "\xEF\xBB\xBF";
  const int n = static_cast<int>(rng() % 14);
  for (int i = 0; i < n; ++i) {
    out += Pick(rng, lines);
    // Every line but the last gets an end; the last goes without in about one case of three.
    if (i + 1 < n || rng() % 3 != 0) out += Pick(rng, endings);
  }
  return out;
}

struct RandomWrite {
  std::string section, key, value;
};

// Draws a section, a key and a value for one write. Many names repeat those of RandomProfile in
// another case or with blanks, so that writes hit existing entries as well as add new ones.
RandomWrite NextWrite(std::mt19937& rng) {
  static const std::vector<std::string> sections = {"Alpha", "ALPHA", " beta ", "Gamma", "Delta", "New", "new ",
                                                    "", "\tOmega"};
  static const std::vector<std::string> keys = {"key", "KEY ", "other", "third", "fresh", "Fresh", "", " beta",
                                                "nul\0"s, "\xFF\xFE"};
  static const std::vector<std::string> values = {"v", "", " spaced ", "\"q\"", "'s'", "=", "\x80\xFF", "long value"};
  // Rare texts that do not read back as the single line they are written as.
  static const std::vector<std::string> oddSections = {"a]b", "x\r\ny", "[z]"};
  // Such keys change how the file reads afterwards: "[k]" gives the line "[k]=v", which is a
  // header to the next look-up, and ";c" gives a comment.
  static const std::vector<std::string> oddKeys = {"a=b", "[k]", ";c", "l\nm", " [x"};
  // A value with line breaks can add keys or open a section: the last one puts a new [Alpha]
  // header into the file.
  static const std::vector<std::string> oddValues = {"v\r\nw=1", "\r", "x\n[Alpha]\nkey=9"};
  RandomWrite w;
  // Each part is odd in one draw of 25, independently of the others, so about one write in nine
  // has at least one odd part.
  w.section = rng() % 25 == 0 ? Pick(rng, oddSections) : Pick(rng, sections);
  w.key = rng() % 25 == 0 ? Pick(rng, oddKeys) : Pick(rng, keys);
  w.value = rng() % 25 == 0 ? Pick(rng, oddValues) : Pick(rng, values);
  return w;
}

// The batched document against the per-call rules on many random files, in
// memory, with reads in between.
TEST(ProfileAgreement, RandomWritesGiveSameBytesAsPerCallRules) {
  // The fixed seed makes a failure repeat on the next run. All rounds draw from this one
  // generator, so an added or dropped draw changes every later round.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    const std::string start = RandomProfile(rng);
    std::string bytes = start;
    ProfileDocument doc;
    doc.LoadBytes(start);
    const int writes = 1 + static_cast<int>(rng() % 25);
    for (int i = 0; i < writes; ++i) {
      const RandomWrite w = NextWrite(rng);
      // The comparison side: each write works on plain bytes alone and carries nothing else over
      // from the write before, while the document lives through the whole round.
      bytes = WriteProfileStringToBytes(bytes, w.section, w.key, w.value);
      doc.Write(w.section, w.key, w.value);
      // Compared after each write and stopped at the first difference, so the message names the
      // write that caused it and not a later one.
      ASSERT_EQ(doc.Bytes(), bytes) << "round " << round << " write " << i << ", started from: " << start;
      // Only the section and key are used, for a read that is independent of the write just made.
      const RandomWrite r = NextWrite(rng);
      // Sizes 0 to 5 reach the empty results and cut most values, and from size 1 to 4 the default
      // "dflt" as well.
      const std::size_t buf = rng() % 6;
      // The two start out different, so if neither read sets its output the comparison still
      // fails.
      std::string a = "x", b = "y";
      const std::size_t na = ReadProfileStringFromBytes(bytes, r.section, r.key, "dflt", &a, buf);
      const std::size_t nb = doc.Read(r.section, r.key, "dflt", &b, buf);
      ASSERT_EQ(a, b) << "round " << round << " read after write " << i;
      ASSERT_EQ(na, nb);
    }
  }
}

// The same through real files: the per-call API writes a file per write, the
// document saves once.
TEST(ProfileAgreement, RandomWritesGiveSameFilePerCallAndBatched) {
  test::TempDir dir;
  const std::string file = dir.File("r.ini");
  std::mt19937 rng(977);
  for (int round = 0; round < 12; ++round) {
    const std::string start = RandomProfile(rng);
    dir.Write("r.ini", start);
    ProfileDocument doc;
    // Loaded before the loop, so that both sides start from the same bytes; the writes below
    // change r.ini on disk but not this document.
    ASSERT_TRUE(doc.Load(file));
    for (int i = 0; i < 8; ++i) {
      const RandomWrite w = NextWrite(rng);
      ASSERT_TRUE(WriteProfileString(file, w.section, w.key, w.value));
      doc.Write(w.section, w.key, w.value);
      const RandomWrite r = NextWrite(rng);
      // The left side reads the file as just written, the right side the document that has not
      // been saved yet.
      EXPECT_EQ(ReadProfileString(file, r.section, r.key, "d", 256), doc.Read(r.section, r.key, "d", 256));
    }
    // Saved under another name, because r.ini holds the result of the per-call writes that it is
    // compared with.
    ASSERT_TRUE(doc.Save(dir.File("saved.ini")));
    ASSERT_EQ(dir.Read("saved.ini"), dir.Read("r.ini")) << "round " << round << ", started from: " << start;
  }
}

}  // namespace
}  // namespace qen
