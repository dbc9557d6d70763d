#pragma once
// The lowest and highest number of seals per citadel allowed for a number of
// citadels and a number of seals to win.
#include <optional>

namespace tarnhold {

struct SealRange {
  int low = 1;
  int high = 1;
  bool operator==(const SealRange&) const = default;
};

// nullopt when either value lies outside 2 to 4.
std::optional<SealRange> SealsPerCitadelRange(int numberOfCitadels, int sealsToWin);

}  // namespace tarnhold
