#pragma once
// The artifact list lstArtifactList, its image list imlArtifacts, and the
// state of the two catalogue dialogs.
#include <cstdint>
#include <string>
#include <vector>

namespace vorna {

struct ArtifactImage {
  std::string Key;   // image key, unique in the list
  std::string Tag;   // class name
  int BuiltIn = -1;  // index into BuiltInImages(), or -1 for Images/Other.bmp
  bool operator==(const ArtifactImage&) const = default;
};

struct ArtifactItem {
  std::string Key;   // trimmed Key_Name (also the key of its picture)
  std::string Text;  // trimmed Show_Name
  std::string Tag;   // trimmed Class_Name of the catalogue record
  std::string Icon;  // image key of its picture (= Key)
  bool operator==(const ArtifactItem&) const = default;
};

// frmAddArtifact: two text boxes of at most 30 characters.
struct AddArtifactDialogState {
  bool Loaded = false;  // loaded on first opening, afterwards only hidden
  bool Visible = false;
  std::string txtName;
  std::string txtClassName;
};

struct DeleteListEntry {
  std::string Text;           // trimmed Show_Name
  std::int32_t ItemData = 0;  // record number
};

// frmDeleteArtifact: lstDelete, sorted by display name.
struct DeleteArtifactDialogState {
  bool Visible = false;
  std::vector<DeleteListEntry> lstDelete;
  int SelectedIndex = -1;  // -1: nothing selected
};

}  // namespace vorna
