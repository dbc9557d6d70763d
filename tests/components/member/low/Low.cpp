#include "Low.h"
namespace n {
void Low::Run() {}
}  // namespace n
