// Serves one write operation to a test that kills it at chosen moments:
// qen_crash_child <operation> <folder/>. It gets everything ready once (reads
// the files, builds the model), then for each 'G' on its standard input it
// forks a copy that writes "S" and its process id to standard output right
// before the write and ends with 0 when the write succeeded; after each copy
// ends, "E" and its wait status follow. 'Q' or the end of input ends it.
// Forking a ready copy keeps each attempt to the write itself.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

#include "CrashOps.h"

namespace {

bool Send(char tag, std::int32_t value) {
  char buf[1 + sizeof value];
  buf[0] = tag;
  std::memcpy(buf + 1, &value, sizeof value);
  return ::write(1, buf, sizeof buf) == static_cast<ssize_t>(sizeof buf);
}

}  // namespace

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
  std::function<bool()> write;
  try {
    write = op->Prepare(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 4;
  }
  std::fflush(nullptr);
  for (;;) {
    char command = 0;
    const ssize_t n = ::read(0, &command, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1 || command != 'G') return 0;
    const pid_t pid = ::fork();
    if (pid < 0) return 3;
    if (pid == 0) {
      if (!Send('S', static_cast<std::int32_t>(::getpid()))) ::_exit(3);
      bool ok = false;
      try {
        ok = write();
      } catch (...) {
      }
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!Send('E', status)) return 3;
  }
}
