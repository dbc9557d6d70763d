#pragma once
class High {
 public:
  int Value() const { return 1; }
};
