// The code page the loop batch file is written in: Wine's choice from the
// locale environment, and the text in that code page. (Held against the real
// Wine in WineCodePageTest.)
#include "ConsoleCodePage.h"

#include <gtest/gtest.h>

namespace tarnhold {
namespace {

TEST(ConsoleCodePage, WineMakesAWindowsLocaleNameOfAPosixOne) {
  const struct {
    const char* posix;
    const char* windows;
  } cases[] = {
      {"de_DE.UTF-8", "de-DE"},         {"de_DE@euro", "de-DE"},         {"fr", "fr"},
      {"C.UTF-8", "C"},                 {"sr_RS@latin", "sr-Latn-RS"},   {"uz_UZ.UTF-8@cyrillic", "uz-Cyrl-UZ"},
      {"ca_ES.UTF-8@valencia", "ca-ES-valencia"}, {"aa_ER@saaho", "ssy-ER"}, {"pt_BR.ISO-8859-1", "pt-BR"},
  };
  for (const auto& c : cases) EXPECT_EQ(WineLocaleName(c.posix), c.windows) << c.posix;
}

TEST(ConsoleCodePage, WineTakesTheLocaleOfLcCtypeOrFallsBackToLcAll) {
  const struct {
    const char *lcAll, *lcCtype, *lang;
    bool usable;
    unsigned codePage;
  } cases[] = {
      {"", "", "", true, 437},                          // the C locale: en-US
      {"", "", "de_DE.UTF-8", true, 850},               // LANG when the C library takes it
      {"", "", "de_DE.UTF-8", false, 437},              // ... and the C locale when it does not
      {"", "ru_RU.UTF-8", "de_DE.UTF-8", true, 866},    // LC_CTYPE before LANG
      {"el_GR.UTF-8", "ru_RU.UTF-8", "", true, 737},    // LC_ALL before both
      {"el_GR.UTF-8", "ru_RU.UTF-8", "", false, 737},   // LC_ALL even when refused
      {"sr_RS@latin", "", "", false, 852},
      {"sr_RS@cyrillic", "", "", false, 855},
      {"ja_JP.UTF-8", "", "", false, 932},
      {"hi_IN.UTF-8", "", "", false, kUtf8CodePage},    // Unicode only
      {"en_DE.UTF-8", "", "", false, 437},              // a custom locale: en-US
      {"ff_SN", "", "", false, 850},                    // ff-Latn-SN
      {"xx_YY", "", "", false, 437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WineOemCodePage(c.lcAll, c.lcCtype, c.lang, c.usable), c.codePage)
        << c.lcAll << " / " << c.lcCtype << " / " << c.lang << " / " << c.usable;
  }
  EXPECT_EQ(OemCodePageOfLocale("DE-de"), 850u);
}

TEST(ConsoleCodePage, TextIsWrittenInTheCodePageOrRefused) {
  const std::string musica = "M\xC3\xBAsica";                   // Música
  const std::string sao = "S\xC3\xA3o";                         // São
  const std::string igra = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0";  // Игра
  const struct {
    std::string text;
    unsigned codePage;
    bool ok;
    std::string bytes;
  } cases[] = {
      {musica, 437, true, "M\xA3sica"},
      {musica, 850, true, "M\xA3sica"},
      {sao, 850, true, "S\xC6o"},
      {sao, 437, false, ""},
      {igra, 866, true, "\x88\xA3\xE0\xA0"},
      {igra, 855, true, "\xB8\xAC\xE1\xA0"},
      {igra, 437, false, ""},
      {igra, kUtf8CodePage, true, igra},
      {"C:\\Games\\Qen", 932, true, "C:\\Games\\Qen"},
      {musica, 932, false, ""},  // double-byte: ASCII only
      {musica, 1234, false, ""},
      {"M\xFAsica", 437, false, ""},  // not UTF-8
      {"a\xE2\x82", 437, false, ""},  // cut short
  };
  for (const auto& c : cases) {
    std::string bytes = "untouched";
    EXPECT_EQ(EncodeInCodePage(c.text, c.codePage, &bytes), c.ok) << c.text << " in " << c.codePage;
    EXPECT_EQ(bytes, c.ok ? c.bytes : "untouched") << c.text << " in " << c.codePage;
  }
}

}  // namespace
}  // namespace tarnhold
