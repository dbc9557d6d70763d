#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. Names are UTF-8, as everywhere in the
// programs.
#include <string>

namespace qen::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }  // with a trailing separator
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;  // empty when missing
  void MakeDir(const std::string& name) const;

 private:
  std::string path_;
};

// Copies a folder tree (for example the sample game) into dest.
void CopyTree(const std::string& from, const std::string& to);

// The repository's sample game folder.
std::string SampleGameDir();

// The system's words for a full disk, as the atomic writer reports them (its
// failure seam simulates one).
std::string DiskFullText();

}  // namespace qen::test
