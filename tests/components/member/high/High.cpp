#include "Low.h"
namespace n {
namespace {
int Helper() { return 0; }
}  // namespace
void Low::Part::Go() { Helper(); }
}  // namespace n
