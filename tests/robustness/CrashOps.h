#pragma once
// Write operations that the crash-consistency test runs in a child process
// and kills at many moments. An operation knows how to lay out the files it
// starts from (the "old" state) and how to get ready and perform its write in
// the child. The new state is what an uninterrupted run leaves behind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qen::robustness {

class CrashOp {
 public:
  virtual ~CrashOp() = default;
  // Writes the files the operation starts from into folder (with a trailing
  // separator).
  virtual void Setup(const std::string& folder) const = 0;
  // In the child: everything the operation needs before it writes (reading
  // files, building the model); returns the write itself, which gives true
  // on success.
  virtual std::function<bool()> Prepare(const std::string& folder) const = 0;
};

// The operations by name; nullptr for an unknown name.
std::unique_ptr<CrashOp> MakeCrashOp(std::string_view name);

// Deterministic filler bytes: the same seed and size give the same bytes.
std::string PatternBytes(unsigned seed, std::size_t size);

}  // namespace qen::robustness
