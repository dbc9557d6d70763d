/*
 * Builds the write operations that the crash campaign kills; MakeCrashOp finds them by name and
 * passes names it does not know to MakeProgramCrashOp. Setup puts the old files into the folder
 * and has to run before the function that Prepare returns is called, which does the write and
 * returns whether it succeeded. The contents are the same in every run, so states left by
 * different processes can be compared byte for byte.
 */
#include "CrashOps.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "AtomicFile.h"
#include "CrashOpsRegistry.h"
#include "ProfileFile.h"

namespace qen::robustness {

std::string PatternBytes(unsigned seed, std::size_t size) {
  std::string out(size, '\0');
  // Xorshift would stay at zero forever, so the 1 gives seed 0 a usable start; the odd factor
  // gives each seed a start of its own.
  unsigned x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out[i] = static_cast<char>('a' + x % 26);
    if (i % 64 == 63) out[i] = '\n';
  }
  return out;
}

namespace {

void WriteOrThrow(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// One large file replaced whole: the longest single write the programs make
// is far smaller, so this stretches the window in which a kill can land.
class AtomicLargeFile : public CrashOp {
 public:
  static constexpr std::size_t kOldSize = 1 << 20;
  static constexpr std::size_t kNewSize = (2 << 20) + 12345;

  void Setup(const std::string& folder) const override {
    WriteOrThrow(folder + "large.bin", PatternBytes(1, kOldSize));
  }
  std::function<bool()> Prepare(const std::string& folder) const override {
    // Built here, before the child forks, so that a copy spends its time on the write alone. The
    // shared pointer lets copies of the returned function share the 2109497 bytes.
    auto bytes = std::make_shared<std::string>(PatternBytes(2, kNewSize));
    return [folder, bytes] { return WriteFileAtomic(folder + "large.bin", *bytes); };
  }
};

// A game configuration of realistic shape: other sections around the two
// that an export rewrites, comments, blank lines.
std::string ProfileStartBytes() {
  std::string s = "; Quendral user settings\r\n[Engine.Engine]\r\nGameRenderDevice=SoftDrv.SoftwareRenderDevice\r\n\r\n";
  s += "[QEN.QENPlayer]\r\nName=Player\r\n";
  // Only every third entry exists, 34 of 100, so the later writes meet both present and absent
  // keys.
  for (int n = 0; n < 100; n += 3) s += "VelithHandOrder[" + std::to_string(n) + "]=VelithInvOld" + std::to_string(n) + "\r\n";
  s += "\r\n[Engine.Input]\r\n";
  for (int k = 0; k < 164; k += 2) s += "Key" + std::to_string(k) + "=OldAction" + std::to_string(k) + "\r\n";
  for (int i = 0; i < 400; ++i) {
    s += "\r\n[Extra.Section" + std::to_string(i) + "]\r\n";
    for (int j = 0; j < 8; ++j) s += "Setting" + std::to_string(j) + "=" + PatternBytes(i * 8 + j, 40).substr(0, 39) + "\r\n";
  }
  return s;
}

// Load, 264 writes into two sections, one save: the shape of an export.
class ProfileDocumentSave : public CrashOp {
 public:
  void Setup(const std::string& folder) const override { WriteOrThrow(folder + "User.ini", ProfileStartBytes()); }
  std::function<bool()> Prepare(const std::string& folder) const override {
    // Loading and editing belong to the timed write here, so a kill can also land before the save
    // begins.
    return [folder] {
      ProfileDocument doc;
      const std::string path = folder + "User.ini";
      if (!doc.Load(path)) return false;
      for (int n = 0; n < 100; ++n)
        doc.Write("QEN.QENPlayer", "VelithHandOrder[" + std::to_string(n) + "]", "VelithInvNew" + std::to_string(n));
      for (int k = 0; k < 164; ++k)
        doc.Write("Engine.Input", "Key" + std::to_string(k), "UseSpecifiedVelith VelithInvNew | OnRelease CeaseUsingVelith");
      return doc.Save(path);
    };
  }
};

}  // namespace

std::unique_ptr<CrashOp> MakeCrashOp(std::string_view name) {
  if (name == "atomic-large-file") return std::make_unique<AtomicLargeFile>();
  if (name == "profile-document-save") return std::make_unique<ProfileDocumentSave>();
  return MakeProgramCrashOp(name);
}

}  // namespace qen::robustness
