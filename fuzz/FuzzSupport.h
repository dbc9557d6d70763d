#pragma once
// Small helpers shared by the fuzz targets: a scratch file per process on a
// memory file system where there is one (a sync there costs nothing), and a
// check that aborts with a readable reason, so libFuzzer keeps the input.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qen::fuzz {

inline const std::string& ScratchFolder() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string* folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string f = std::string(base) + "/qen-fuzz-" + std::to_string(getpid());
    // An earlier process with the same id may have left it behind: reuse it.
    mkdir(f.c_str(), 0700);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return new std::string(f + "/");
  }();
  return *folder;
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "\nfuzz check failed: %s\n", what);
  if (!detail.empty()) {
    std::fprintf(stderr, "detail (%zu bytes): ", detail.size());
    for (unsigned char c : detail) {
      if (c >= 0x20 && c < 0x7F && c != '\\') std::fputc(c, stderr);
      else std::fprintf(stderr, "\\x%02X", c);
    }
    std::fputc('\n', stderr);
  }
  std::abort();
}

inline void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// Section and key names as the file spells them, so most reads and writes hit.
inline void CollectNames(const std::string& bytes, std::vector<std::string>& sections,
                         std::vector<std::string>& keys) {
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
      sections.push_back(line.substr(open + 1, close - open - 1));
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
      keys.push_back(line.substr(0, eq));
    }
    start = end + 1;
  }
}

}  // namespace qen::fuzz
