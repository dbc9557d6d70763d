// The code page Tarnhold writes the loop batch file in, against the one the
// real Wine gives a console program (a probe run by Wine in the same locale
// environment): the number, and for every single-byte code page what each
// byte above ASCII stands for.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "ConsoleCodePage.h"
#include "TempDir.h"
#include "WineTestSupport.h"

namespace tarnhold {
namespace {

struct Probe {
  unsigned codePage = 0;
  std::vector<std::string> bytes;  // 128 items, as the probe prints them
};

// Runs the probe under the real Wine in this process's environment.
std::optional<Probe> RunProbe(const qen::test::TempDir& temp) {
  const std::string out = temp.File("probe.txt");
  std::remove(out.c_str());
  if (test::RunAndWait("wine", {test::WineProgram("codepage-probe.exe")}, out) != 0) return std::nullopt;
  std::istringstream text(temp.Read("probe.txt"));
  Probe probe;
  std::string line;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("oemcp=", 0) == 0) {
      probe.codePage = static_cast<unsigned>(std::stoul(line.substr(6)));
      std::getline(text, line);
      std::istringstream items(line);
      for (std::string item; items >> item;) probe.bytes.push_back(item);
      return probe;
    }
  }
  return std::nullopt;
}

std::string Utf8Of(char16_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(WineCodePage, TarnholdWritesTheBatchFileInTheCodePageWineReadsItIn) {
  const std::string why = test::WineUnavailable();
  if (!why.empty()) GTEST_SKIP() << why;
  const test::WineEnvironment wine;
  qen::test::TempDir temp;
  using Opt = std::optional<std::string>;
  // LC_ALL, LC_CTYPE, LANG. Locales this machine has not made are refused
  // by the C library: then only LC_ALL counts, for Wine as for Tarnhold.
  const struct {
    Opt lcAll, lcCtype, lang;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {"C", std::nullopt, std::nullopt},
      {"C.UTF-8", std::nullopt, std::nullopt},
      {"POSIX", std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, "C.UTF-8"},
      {std::nullopt, std::nullopt, "de_DE.UTF-8"},
      {std::nullopt, "ru_RU.UTF-8", "C.UTF-8"},
      {"en_US.UTF-8", std::nullopt, std::nullopt},
      {"en_GB.UTF-8", std::nullopt, "ru_RU.UTF-8"},
      {"de_DE.UTF-8", std::nullopt, std::nullopt},
      {"de_DE@euro", std::nullopt, std::nullopt},
      {"fr", std::nullopt, std::nullopt},
      {"pt_BR.UTF-8", std::nullopt, std::nullopt},
      {"ar_EG.UTF-8", std::nullopt, std::nullopt},
      {"el_GR.UTF-8", std::nullopt, std::nullopt},
      {"lt_LT.UTF-8", std::nullopt, std::nullopt},
      {"pl_PL.UTF-8", std::nullopt, std::nullopt},
      {"sr_RS@latin", std::nullopt, std::nullopt},
      {"sr_RS.UTF-8@cyrillic", std::nullopt, std::nullopt},
      {"uz_UZ@cyrillic", std::nullopt, std::nullopt},
      {"ca_ES.UTF-8@valencia", std::nullopt, std::nullopt},
      {"tr_TR.UTF-8", std::nullopt, std::nullopt},
      {"he_IL.UTF-8", std::nullopt, std::nullopt},
      {"ru_RU.UTF-8", std::nullopt, std::nullopt},
      {"th_TH.UTF-8", std::nullopt, std::nullopt},
      {"vi_VN.UTF-8", std::nullopt, std::nullopt},
      {"ja_JP.UTF-8", std::nullopt, std::nullopt},
      {"zh_TW.UTF-8", std::nullopt, std::nullopt},
      {"hi_IN.UTF-8", std::nullopt, std::nullopt},
      {"de_XX.UTF-8", std::nullopt, std::nullopt},
      {"en_DE.UTF-8", std::nullopt, std::nullopt},
      {"no_NO.UTF-8", std::nullopt, std::nullopt},
      {"af_NA.UTF-8", std::nullopt, std::nullopt},
      {"ff_SN.UTF-8", std::nullopt, std::nullopt},
      {"ha_NG.UTF-8", std::nullopt, std::nullopt},
      {"pa_IN.UTF-8", std::nullopt, std::nullopt},
      {"sr_RS.UTF-8", std::nullopt, std::nullopt},
  };
  std::set<unsigned> checked;
  for (const auto& c : cases) {
    SCOPED_TRACE("LC_ALL=" + c.lcAll.value_or("(unset)") + " LC_CTYPE=" + c.lcCtype.value_or("(unset)") +
                 " LANG=" + c.lang.value_or("(unset)"));
    const test::ScopedEnv lcAll("LC_ALL", c.lcAll);
    const test::ScopedEnv lcCtype("LC_CTYPE", c.lcCtype);
    const test::ScopedEnv lang("LANG", c.lang);
    const std::optional<Probe> probe = RunProbe(temp);
    ASSERT_TRUE(probe.has_value()) << temp.Read("probe.txt");
    ASSERT_EQ(probe->bytes.size(), 128u) << temp.Read("probe.txt");
    EXPECT_EQ(ConsoleCodePage(), probe->codePage);
    const char16_t* upper = detail::UpperHalf(probe->codePage);
    if (upper == nullptr) continue;
    checked.insert(probe->codePage);
    for (int i = 0; i < 128; ++i) {
      SCOPED_TRACE(0x80 + i);
      if (probe->bytes[i] == "-") {  // no character by itself
        EXPECT_EQ(upper[i], 0);
        continue;
      }
      const unsigned wine = static_cast<unsigned>(std::stoul(probe->bytes[i], nullptr, 16));
      EXPECT_EQ(upper[i], wine);
      std::string byte;
      EXPECT_TRUE(EncodeInCodePage(Utf8Of(static_cast<char16_t>(wine)), probe->codePage, &byte));
      EXPECT_EQ(byte, std::string(1, static_cast<char>(0x80 + i)));
    }
  }
  // Every table Tarnhold has was held against Wine's.
  for (std::size_t i = 0; i < detail::kSingleByteCodePageCount; ++i) {
    EXPECT_TRUE(checked.count(detail::kSingleByteCodePages[i].codePage)) << detail::kSingleByteCodePages[i].codePage;
  }
}

}  // namespace
}  // namespace tarnhold
#endif
