#include "VersionInfo.h"

#include <gtest/gtest.h>

namespace tarnhold {
namespace {

TEST(VersionInfo, LabelGivesEachNumberASignPlace) {
  EXPECT_EQ(VersionLabel(1, 0), "ver. 1. 0");
  EXPECT_EQ(VersionLabel(2, 15), "ver. 2. 15");
}

TEST(VersionInfo, BuildCarriesTheProgramsVersion) {
  EXPECT_STREQ(kFileVersion, "1.00.0009");
  EXPECT_EQ(VersionLabel(kVersionMajor, kVersionMinor), "ver. 1. 0");
  EXPECT_EQ(kVersionRevision, 9);
  EXPECT_STREQ(kProductName, "Quendral Server Configuration Utility");
}

}  // namespace
}  // namespace tarnhold
