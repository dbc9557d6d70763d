// Every write leaves each file either exactly as it was or exactly as the
// finished write leaves it, however early or late the process is killed.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <string>

#include "CrashCampaign.h"

namespace qen::robustness {
namespace {

// Under the sanitizers every step is many times slower; there the campaign
// only checks the writers' code paths with a few kills, and the regular build
// makes the full count.
#if defined(__SANITIZE_ADDRESS__)
#define QEN_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEN_UNDER_SANITIZER 1
#endif
#endif
#ifdef QEN_UNDER_SANITIZER
constexpr int kMinKills = 24;
#else
constexpr int kMinKills = 200;
#endif

// "profile-document-save" -> "ProfileDocumentSave"
std::string TestNameOf(const std::string& op) {
  std::string name;
  bool upper = true;
  for (char c : op) {
    if (c == '-') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

class CrashConsistency : public ::testing::TestWithParam<std::string> {};

TEST_P(CrashConsistency, EveryKillLeavesOldOrNewFiles) {
  const CrashFigures f = RunCrashCampaign(GetParam(), kMinKills);
  std::cout << "[crash] " << GetParam() << ": " << f.Summary() << std::endl;
  RecordProperty("kills", f.kills);
  RecordProperty("torn", f.torn);
  RecordProperty("strays", f.strays);
  EXPECT_GE(f.kills, kMinKills) << f.Summary();
  EXPECT_EQ(f.torn, 0) << f.firstTorn;
  // A kill interrupts one write of one file: it can leave one temporary.
  EXPECT_LE(f.maxStraysPerKill, 1) << f.Summary();
}

INSTANTIATE_TEST_SUITE_P(CommonWrites, CrashConsistency,
                         ::testing::Values("atomic-large-file", "profile-document-save"),
                         [](const auto& info) { return TestNameOf(info.param); });

INSTANTIATE_TEST_SUITE_P(ProgramWrites, CrashConsistency,
                         ::testing::Values("vorna-export", "vorna-config-save", "vorna-catalogue-append",
                                           "vorna-catalogue-delete", "tarnhold-arena-start",
                                           "tarnhold-citadel-loop-start"),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
}  // namespace qen::robustness
