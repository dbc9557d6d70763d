// Performs one write operation and nothing else, so that a test can kill it at
// any moment: qen_crash_child <operation> <folder/>. Writes one byte to its
// standard output right before the write begins; the exit code is 0 when the
// write succeeded.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "CrashOps.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qen_crash_child <operation> <folder/>\n");
    return 2;
  }
  const auto op = qen::robustness::MakeCrashOp(argv[1]);
  if (!op) {
    std::fprintf(stderr, "unknown operation %s\n", argv[1]);
    return 2;
  }
  try {
    const auto write = op->Prepare(argv[2]);
    if (::write(1, "S", 1) != 1) return 3;
    return write() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 4;
  }
}
