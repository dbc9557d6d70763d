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

// Whether now is still the version of the file that then was. On Windows the
// change time does not count: it also moves when VORNA looks whether the
// file is held open, or keeps the file it replaces, by giving it a second
// name for a moment; identity, size and write time tell there.
bool SameVersion(const FileStamp& now, const FileStamp& then);

// True when another program has path open for writing now: a file in the
// middle of a write, which may stand still for a while (behind the disk)
// without being whole (Windows: any program holding it open, a reader too).
// False when it does not, or when that cannot be told.
bool BeingWritten(const std::string& path);

// A read-only hold on the file a path names now, to tell afterwards what
// became of that very file once another took its name: a program that had
// it open may still be writing into it. Holds nothing where the system keeps
// an open file from being replaced anyway (Windows).
class HeldFile {
 public:
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool Held() const { return fd_ >= 0; }
  FileStamp Stamp() const;  // of the held file
  bool BeingWritten() const;
  bool ReadAll(std::string& bytes) const;

 private:
  int fd_ = -1;
};

}  // namespace vorna
