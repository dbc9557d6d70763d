/*
 * Looks up the allowed seals per citadel in a fixed table, once both inputs are known to lie in
 * it.
 */
#include "SealsPerCitadelRange.h"

namespace tarnhold {

std::optional<SealRange> SealsPerCitadelRange(int numberOfCitadels, int sealsToWin) {
  if (numberOfCitadels < 2 || numberOfCitadels > 4 || sealsToWin < 2 || sealsToWin > 4) return std::nullopt;
  // Rows: citadels 2, 3, 4; columns: seals to win 2, 3, 4.
  static constexpr SealRange kTable[3][3] = {
      {{1, 1}, {2, 2}, {2, 3}},
      {{1, 1}, {1, 2}, {2, 3}},
      {{1, 1}, {1, 2}, {1, 3}},
  };
  // Three citadels and four seals to win pick row 1, column 2: 2 to 3.
  return kTable[numberOfCitadels - 2][sealsToWin - 2];
}

}  // namespace tarnhold
