#pragma once
#include "low/Low.h"

class High {
 public:
  High();
  int Sum() const;
};
