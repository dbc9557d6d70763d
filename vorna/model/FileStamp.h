#pragma once
// What identifies one version of a file, for caches that must see every
// change: a rewrite through the atomic writer gives a new file (identity);
// any other change moves its size or times.
#include <string>

namespace vorna {

struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);  // exists == false for a missing file or a folder

}  // namespace vorna
