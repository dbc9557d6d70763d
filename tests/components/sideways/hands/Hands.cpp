// The hands reaching into the keys beside them: refused.
#include "keys/Keys.h"
