#include "model/FileStamp.h"

#ifdef _WIN32
#include <filesystem>
#else
#include <sys/stat.h>
#endif

namespace vorna {

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
#ifdef _WIN32
  std::error_code ec;
  const std::filesystem::path p(std::u8string(path.begin(), path.end()));
  if (!std::filesystem::is_regular_file(p, ec)) return stamp;
  const auto size = std::filesystem::file_size(p, ec);
  if (ec) return stamp;
  const auto time = std::filesystem::last_write_time(p, ec);
  if (ec) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<long long>(size);
  stamp.mtimeNs = static_cast<long long>(time.time_since_epoch().count());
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
