/*
 * Checks the range of seals per citadel for the nine pairs of two to four, and that pairs beyond
 * have none.
 */
#include "SealsPerCitadelRange.h"

#include <gtest/gtest.h>

namespace tarnhold {
namespace {

TEST(SealsPerCitadelRange, GivesTheTableForEveryPair) {
  struct Case {
    int citadels, seals, low, high;
  } cases[] = {
      {2, 2, 1, 1}, {2, 3, 2, 2}, {2, 4, 2, 3}, {3, 2, 1, 1}, {3, 3, 1, 2},
      {3, 4, 2, 3}, {4, 2, 1, 1}, {4, 3, 1, 2}, {4, 4, 1, 3},
  };
  // For 3 citadels and 4 seals the low end is 2, as 3 * 1 falls short of 4, and the high end is 4
  // - 1 = 3.
  for (const Case& c : cases) {
    const auto r = SealsPerCitadelRange(c.citadels, c.seals);
    ASSERT_TRUE(r.has_value()) << c.citadels << "/" << c.seals;
    EXPECT_EQ(*r, (SealRange{c.low, c.high})) << c.citadels << "/" << c.seals;
  }
}

TEST(SealsPerCitadelRange, HasNoEntryOutsideTwoToFour) {
  for (auto [c, s] : {std::pair{1, 2}, {5, 2}, {2, 1}, {2, 5}, {0, 0}, {-2, 3}}) {
    EXPECT_FALSE(SealsPerCitadelRange(c, s).has_value()) << c << "/" << s;
  }
}

}  // namespace
}  // namespace tarnhold
