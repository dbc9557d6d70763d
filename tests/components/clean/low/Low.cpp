#include "Low.h"

int Low::Make() { return 2; }
