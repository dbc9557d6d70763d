#include "High.h"

#include "Low.h"

namespace {
auto twice = [] { return Low::Make() * 2; };
}  // namespace

High::High() = default;

int High::Sum() const {
  if (Low::Make() > 0) {
    return twice() + Low::Make();
  }
  return 0;
}
