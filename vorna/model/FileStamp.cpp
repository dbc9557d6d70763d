#include "model/FileStamp.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#else
#include <sys/stat.h>
#endif

namespace vorna {

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
#ifdef _WIN32
  // The volume and file index identify the file (a rewrite through the atomic
  // writer is a new one); the change time moves with any change.
  const std::filesystem::path p(std::u8string(path.begin(), path.end()));
  const HANDLE h = CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return stamp;
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO basic{};
  const bool ok = GetFileInformationByHandle(h, &info) != 0 &&
                  GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) != 0;
  CloseHandle(h);
  if (!ok || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return stamp;
  const auto join = [](DWORD high, DWORD low) {
    return (static_cast<unsigned long long>(high) << 32) | static_cast<unsigned long long>(low);
  };
  stamp.exists = true;
  stamp.device = info.dwVolumeSerialNumber;
  stamp.inode = join(info.nFileIndexHigh, info.nFileIndexLow);
  stamp.size = static_cast<long long>(join(info.nFileSizeHigh, info.nFileSizeLow));
  // FILETIME counts 100 ns steps.
  stamp.mtimeNs = static_cast<long long>(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)) * 100;
  stamp.ctimeNs = static_cast<long long>(basic.ChangeTime.QuadPart) * 100;
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
#endif
  return stamp;
}

}  // namespace vorna
