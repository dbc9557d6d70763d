/*
 * Takes a snapshot of a folder tree in memory, compares two snapshots, and writes one back to
 * disk. Paths are kept relative with forward slashes, so snapshots of different roots can be
 * compared. The atomic writer's temporaries go into a list of their own and take no part in
 * comparing or restoring.
 */
#include "FolderState.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace qen::robustness {

bool IsAtomicTempName(const std::string& name) {
  // Only the last path component is tested: "System/User.ini.tmp0123456789ab" matches, while
  // upper-case digits or a name with nothing before ".tmp" do not.
  static const std::regex pattern(R"(.+\.tmp[0-9a-f]{12})");
  return std::regex_match(fs::path(name).filename().string(), pattern);
}

namespace {
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

FolderState ReadFolderState(const std::string& folder) {
  FolderState state;
  const fs::path root(folder);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      state.folders.insert(rel);
    } else if (IsAtomicTempName(rel)) {
      state.temporaries.push_back(rel);
    } else {
      state.files[rel] = ReadBytes(it->path());
    }
  }
  return state;
}

void RestoreFolderState(const std::string& folder, const FolderState& state, const FolderState& now) {
  const fs::path root(folder);
  for (const auto& [rel, bytes] : now.files)
    if (!state.files.count(rel)) fs::remove(root / rel);
  // Folders come before files, because an ofstream does not create the folders its path needs.
  for (const std::string& rel : state.folders) fs::create_directories(root / rel);
  for (const auto& [rel, bytes] : state.files) {
    const auto it = now.files.find(rel);
    // A file that already holds the right bytes is not rewritten.
    if (it != now.files.end() && it->second == bytes) continue;
    std::ofstream out(root / rel, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

// Gives an empty string when files and folders agree, even if the temporaries differ.
std::string DescribeDifference(const FolderState& expected, const FolderState& actual) {
  std::ostringstream out;
  for (const auto& [rel, bytes] : expected.files) {
    const auto it = actual.files.find(rel);
    if (it == actual.files.end()) out << rel << " missing; ";
    else if (it->second != bytes) out << rel << " differs (" << it->second.size() << " bytes, expected " << bytes.size() << "); ";
  }
  for (const auto& [rel, bytes] : actual.files)
    if (!expected.files.count(rel)) out << rel << " unexpected; ";
  if (expected.folders != actual.folders) out << "folders differ; ";
  return out.str();
}

}  // namespace qen::robustness
