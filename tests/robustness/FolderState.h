#pragma once
// What a folder holds, for before-and-after comparisons: every file below it
// by relative path with its bytes, every sub-folder, and the temporary files
// of the atomic writer (a target's name followed by ".tmp" and 12 hex digits).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qen::robustness {

struct FolderState {
  std::map<std::string, std::string> files;  // relative path -> bytes, temporaries left out
  std::set<std::string> folders;             // relative paths
  std::vector<std::string> temporaries;      // relative paths

  bool SameContent(const FolderState& other) const { return files == other.files && folders == other.folders; }
};

bool IsAtomicTempName(const std::string& name);

FolderState ReadFolderState(const std::string& folder);

// Makes folder, which now holds current, hold exactly the files and folders of
// state again (leaving the atomic writer's temporaries where they are).
void RestoreFolderState(const std::string& folder, const FolderState& state, const FolderState& current);

// A short description of how two states differ, for failure messages.
std::string DescribeDifference(const FolderState& expected, const FolderState& actual);

}  // namespace qen::robustness
