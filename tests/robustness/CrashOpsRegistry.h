#pragma once
// The operations of the two programs (VORNA and Tarnhold), kept apart from the
// plain file operations so that each set lives beside what it exercises.
#include <memory>
#include <string_view>

#include "CrashOps.h"

namespace qen::robustness {

std::unique_ptr<CrashOp> MakeProgramCrashOp(std::string_view name);

}  // namespace qen::robustness
