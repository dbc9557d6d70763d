// The files the build ships next to VORNA: Artifact.dat generated from
// assets/artifacts.csv and Images/Other.bmp drawn from Other.svg.
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ArtworkLibrary.h"

namespace {

const std::string kAssetsDir = QEN_ASSETS_DIR;

// Binary mode keeps bytes from being changed as line ends on Windows. A file that cannot be opened
// gives an empty string, so the callers notice it by their checks of size or content.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Strips blanks at both ends and keeps those inside the text. A field of blanks alone gives an
// empty string; past that check a non-blank is known to exist, so the second search always finds
// one.
std::string Trimmed(const std::string& field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// Reads a little-endian number of up to four bytes, from the highest byte down: 36 30 00 00 gives
// 0x3036, which is 12342. The cast stops bytes from 0x80 up being sign-extended. The caller makes
// sure that offset + count lies within the bytes.
std::uint32_t LE(const std::string& bytes, std::size_t offset, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// The fields are kept raw, 30 bytes with their padding, so that the padding itself can be checked;
// Trimmed gives the text for comparisons.
struct Record {
  std::string className, showName, keyName;
};

// Cuts the bytes into 90-byte records and drops an incomplete rest: 91 bytes give one record.
std::vector<Record> ShippedRecords(const std::string& bytes) {
  std::vector<Record> records;
  for (std::size_t at = 0; at + 90 <= bytes.size(); at += 90) {
    records.push_back({bytes.substr(at, 30), bytes.substr(at + 30, 30), bytes.substr(at + 60, 30)});
  }
  return records;
}

// The byte count is checked as well as the records, because ShippedRecords would hide a few stray
// bytes at the end. The 41 are the 32 classes with a built-in picture and the 9 without, both
// listed further down.
TEST(ShippedCatalogue, HoldsFortyOneRecordsOfNinetyBytes) {
  const std::string bytes = ReadBytes(kAssetsDir + "/Artifact.dat");
  EXPECT_EQ(bytes.size(), 41u * 90u);
  EXPECT_EQ(ShippedRecords(bytes).size(), 41u);
}

TEST(ShippedCatalogue, FieldsAreLeftAlignedBlankPaddedAndKeysFollowTheRule) {
  const auto records = ShippedRecords(ReadBytes(kAssetsDir + "/Artifact.dat"));
  // Stops here if the file is missing or short; with no records the loop below would check nothing
  // and pass.
  ASSERT_EQ(records.size(), 41u);
  std::set<std::string> classes, shows, keys;
  for (const Record& r : records) {
    SCOPED_TRACE(r.className);
    for (const std::string* field : {&r.className, &r.showName, &r.keyName}) {
      // A field of blanks alone fails here too, so this also rules out empty fields.
      EXPECT_NE(field->front(), ' ') << "not left-aligned: [" << *field << "]";
      for (char c : *field) {
        // Bytes from 0x80 up are allowed, as Windows-1252 letters use them. Without the cast they
        // would be negative where char is signed, and would fail.
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << "control byte in [" << *field << "]";
      }
      // Padding is blanks only, after the text.
      const std::string text = Trimmed(*field);
      EXPECT_EQ(*field, text + std::string(30 - text.size(), ' '));
    }
    // Builds the key here from the display name instead of calling the generator, so a mistake in
    // the generator's rule shows. "Aura of Unraveling" must give k_AuraofUnraveling.
    std::string expectedKey = "k_";
    for (char c : Trimmed(r.showName))
      if (c != ' ') expectedKey += c;
    EXPECT_EQ(Trimmed(r.keyName), expectedKey.substr(0, 30));
    EXPECT_TRUE(classes.insert(Trimmed(r.className)).second) << "class twice";
    EXPECT_TRUE(shows.insert(Trimmed(r.showName)).second) << "display name twice";
    EXPECT_TRUE(keys.insert(Trimmed(r.keyName)).second) << "key twice";
  }
}

TEST(ShippedCatalogue, CoversTheBuiltInPicturesAndTheDefaultHandClasses) {
  // Pairs each key with its class by hand, since neither follows from the other: k_Freeze belongs
  // to VelithInvIce, and k_Seal to a class without the usual prefix.
  const std::map<std::string, std::string> builtIn = {
      {"k_Absorb", "VelithInvAbsorb"},           {"k_AirPulse", "VelithInvAirBurst"},
      {"k_AuraofUnraveling", "VelithInvAMA"},    {"k_Balefire", "VelithInvBalefire"},
      {"k_Champion", "VelithInvChampion"},       {"k_Whirlwind", "VelithInvWhirlwind"},
      {"k_Decay", "VelithInvDecay"},             {"k_Disguise", "VelithInvDisguise"},
      {"k_DistantEye", "VelithInvDistantEye"},   {"k_EarthTremor", "VelithInvEarthTremor"},
      {"k_WaterShield", "VelithInvWaterShield"}, {"k_SpiritShield", "VelithInvSpiritShield"},
      {"k_EarthShield", "VelithInvEarthShield"}, {"k_FireShield", "VelithInvFireShield"},
      {"k_AirShield", "VelithInvAirShield"},     {"k_Fireball", "VelithInvFireball"},
      {"k_Fork", "VelithInvFork"},               {"k_Freeze", "VelithInvIce"},
      {"k_Guardian", "VelithInvGuardian"},       {"k_Heal", "VelithInvHeal"},
      {"k_ExplosiveWard", "VelithInvExpWard"},   {"k_Levitate", "VelithInvLevitate"},
      {"k_ChainLightning", "VelithInvLightning"}, {"k_LightSphere", "VelithInvLightGlobe"},
      {"k_Minion", "VelithInvMinion"},           {"k_PersonalIllusion", "VelithInvIllusion"},
      {"k_Reflect", "VelithInvReflect"},         {"k_Unravel", "VelithInvRemoveCurse"},
      {"k_Seal", "Seal"},                        {"k_Seeker", "VelithInvSeeker"},
      {"k_PersonalShield", "VelithInvShield"},   {"k_Shift", "VelithInvShift"}};
  const std::set<std::string> withoutPicture = {
      "VelithInvDart",   "VelithInvSoulBarb", "VelithInvTaint",       "VelithInvSwapPlaces", "VelithInvWallOfAir",
      "VelithInvTarget", "VelithInvTrapDetect", "VelithInvTracer", "VelithInvSpecial"};

  std::map<std::string, std::string> classOfKey;
  std::set<std::string> others;
  for (const Record& r : ShippedRecords(ReadBytes(kAssetsDir + "/Artifact.dat"))) {
    const std::string key = Trimmed(r.keyName);
    if (builtIn.count(key)) {
      classOfKey[key] = Trimmed(r.className);
    } else {
      others.insert(Trimmed(r.className));
      // A key of its own, shown with Images/Other.bmp.
      EXPECT_TRUE(vorna::ui::BuiltInArtifactPicture(QString::fromStdString(key)).isNull()) << key;
    }
  }
  // Comparing whole maps finds a missing key as well as a key with the wrong class. A record with
  // an unexpected key lands in the other set and fails the next check.
  EXPECT_EQ(classOfKey, builtIn);
  EXPECT_EQ(others, withoutPicture);
}

TEST(ShippedOtherPicture, Is64By64TwentyFourBitWithGreyBackground) {
  const std::string path = kAssetsDir + "/Images/Other.bmp";
  const std::string bytes = ReadBytes(path);
  // The header takes 54 bytes; the reads below index into it, so a shorter file must end the test
  // here.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(LE(bytes, 2, 4), bytes.size());
  EXPECT_EQ(LE(bytes, 10, 4), 54u);
  EXPECT_EQ(LE(bytes, 18, 4), 64u);  // width
  EXPECT_EQ(LE(bytes, 22, 4), 64u);  // height, rows bottom-up
  EXPECT_EQ(LE(bytes, 28, 2), 24u);  // bits per pixel
  EXPECT_EQ(LE(bytes, 30, 4), 0u);   // uncompressed
  // A row is 64 * 3 = 192 bytes, already a multiple of four, so the format adds no row padding: 54
  // + 12288 = 12342 bytes.
  EXPECT_EQ(bytes.size(), 54u + 64u * 64u * 3u);

  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(path)));
  ASSERT_EQ(image.size(), QSize(64, 64));
  for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)}) {
    // The mask drops the alpha byte, which is 255 for a picture without transparency, and leaves
    // the colour alone.
    EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, 0xC0C0C0u) << corner.x() << "," << corner.y();
  }
  // Counts the pixels that are not background; more than 2048 of the 4096 must belong to the
  // drawing.
  int drawn = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) drawn += (image.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0u;
  EXPECT_GT(drawn, 64 * 64 / 2);

  // The program masks it like any artifact picture.
  const QImage masked =
      vorna::ui::LoadMaskedBitmap(QString::fromStdString(path)).toImage().convertToFormat(QImage::Format_ARGB32);
  // A failed load stays a null image through both conversions, so it is caught before any pixel is
  // read.
  ASSERT_FALSE(masked.isNull());
  EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(masked.pixel(32, 32)), 255);
}

}  // namespace
