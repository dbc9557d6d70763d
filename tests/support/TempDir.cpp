/*
 * Gives tests a private folder on disk and access to the files in it. The constructor creates the
 * folder and keeps its path with a trailing separator, the member functions append names to that
 * path, and the destructor deletes the tree. The free functions copy one tree into another and
 * supply the sample's location and the system's wording for a full disk.
 */
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "FsPath.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace qen::test {

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns false when the name is already taken, so a folder is used only if
  // this call made it; otherwise the next round draws a new number.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("qen-test-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      path_ = detail::FromFsPath(p) + std::string(1, fs::path::preferred_separator);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Undo read-only bits a test may have set, so the tree can go.
  const fs::path root = detail::ToFsPath(path_);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk visits only what lies below the root, so the root needs its own call.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  fs::path p = detail::ToFsPath(path_ + name);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(detail::ToFsPath(path_ + name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TempDir::MakeDir(const std::string& name) const { fs::create_directories(detail::ToFsPath(path_ + name)); }

// Entry by entry: MinGW's recursive std::filesystem::copy copies nothing into
// a folder named with a trailing separator and fails on one that exists.
void CopyTree(const std::string& from, const std::string& to) {
  const fs::path source = detail::ToFsPath(from);
  const fs::path dest = detail::ToFsPath(to);
  fs::create_directories(dest);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(source)) {
    // The relative path keeps the layout: System/a.ini below source becomes System/a.ini below
    // dest. A folder is visited before its contents, so the target's parent exists by then.
    const fs::path target = dest / e.path().lexically_relative(source);
    if (e.is_directory()) {
      fs::create_directories(target);
    } else {
      fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

std::string SampleGameDir() { return QEN_SOURCE_DIR "/sample-game"; }

std::string DiskFullText() {
#ifdef _WIN32
  wchar_t* msg = nullptr;
  // The system allocates the text and stores its address in msg, hence the cast; LocalFree
  // releases it once text holds a copy.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_DISK_FULL, 0, reinterpret_cast<wchar_t*>(&msg), 0, nullptr);
  std::wstring text = msg != nullptr ? msg : L"";
  if (msg != nullptr) LocalFree(msg);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
  return detail::FromFsPath(std::filesystem::path(text));
#else
  return std::strerror(ENOSPC);
#endif
}

}  // namespace qen::test
