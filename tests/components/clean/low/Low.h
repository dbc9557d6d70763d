#pragma once
// A comment that names "High.h" and void Low::Make() {} counts for nothing.
#include <string>

struct Low {
  static int Make();
  std::string Name() const { return "void Low::Make() {"; }
};
