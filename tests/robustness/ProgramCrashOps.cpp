#include "CrashOpsRegistry.h"

namespace qen::robustness {

std::unique_ptr<CrashOp> MakeProgramCrashOp(std::string_view) { return nullptr; }

}  // namespace qen::robustness
