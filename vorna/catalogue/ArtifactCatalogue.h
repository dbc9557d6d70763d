#pragma once
// Artifact.dat: records of 90 bytes (class name, display name, image key, 30
// Windows-1252 characters each, blank-padded), numbered from 1, no header.
//
// Look-ups always answer from the current file: the records are cached, but
// the cache is checked against the file (identity, size, modification time)
// before every use and read again when the file changed. Changes go through
// the atomic writer, so a failed write leaves the file as it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"

namespace vorna {

inline constexpr int kArtifactRecordLength = 90;

struct ArtifactRecord {
  // Each 30 characters, blank-padded (UTF-8 in memory).
  std::string Class_Name = std::string(30, ' ');
  std::string Show_Name = std::string(30, ' ');
  std::string Key_Name = std::string(30, ' ');
  bool operator==(const ArtifactRecord&) const = default;
};

// A record built from texts: each trimmed, then cut or filled to 30 characters.
ArtifactRecord MakeArtifactRecord(std::string_view className, std::string_view showName,
                                  std::string_view keyName);

struct ArtifactQuery {
  std::optional<std::string> className;  // compared by its first 30 characters, trimmed
  std::optional<std::string> showName;
};

// Records in a file of this many bytes: bytes / 90, rounded to the nearest
// whole number, a half to the even one (45 -> 0, 135 -> 2, 225 -> 2).
std::int32_t RecordCountForLength(long long bytes);

class ArtifactCatalogue {
 public:
  explicit ArtifactCatalogue(std::string path = {});
  ~ArtifactCatalogue();
  ArtifactCatalogue(const ArtifactCatalogue&) = delete;
  ArtifactCatalogue& operator=(const ArtifactCatalogue&) = delete;

  void SetPath(std::string path);
  const std::string& Path() const { return path_; }

  // Record count derived from the file's length now (0 when missing).
  std::int32_t CountRecords() const;

  // Every scan runs over records 1 to lastRecord. Records the file does not
  // hold do not exist; a trailing partial record reads blank-filled.
  std::int32_t FindArtifact(const ArtifactQuery& query, std::int32_t lastRecord) const;
  ArtifactRecord GetArtifactData(std::int32_t n, std::int32_t lastRecord) const;  // -1: empty fields
  std::string GetShowName(std::string_view className, std::int32_t lastRecord) const;  // trimmed or ""
  std::string GetKeyName(std::string_view className, std::int32_t lastRecord) const;   // 30 chars
  // GetKeyName trimmed, as a view that stays valid until the next look-up
  // outside a Pin (empty: not in the catalogue, or a record without key).
  std::string_view TrimmedKeyName(std::string_view className, std::int32_t lastRecord) const;
  // Number of the first record whose trimmed image key equals the trimmed key; -1.
  std::int32_t FindImageKey(std::string_view key, std::int32_t lastRecord) const;
  // Records 1 to lastRecord that the file holds, in record order.
  std::vector<ArtifactRecord> Records(std::int32_t lastRecord) const;
  // The same records' names with the blanks around them taken off (as
  // TrimBlanks takes them off a record's fields), without copying them: the
  // views stay valid until the next look-up outside a Pin.
  struct Names {
    std::string_view Class_Name, Show_Name, Key_Name;
  };
  std::vector<Names> TrimmedNames(std::int32_t lastRecord) const;

  // Writes record as number lastRecord + 1 (the rest of the file kept).
  bool Append(const ArtifactRecord& record, std::int32_t lastRecord, qen::FileError* error) const;
  // Rewrites the file with records 1 to lastRecord except pos, without gaps.
  bool Delete(std::int32_t pos, std::int32_t lastRecord, qen::FileError* error) const;

  // How often the file has been read into the cache, and how often it was
  // checked against the file (for tests).
  long long ReloadCount() const;
  long long CheckCount() const;

  // One operation that makes many look-ups (reading a configuration,
  // rebuilding the list) checks the file once, when it begins: while a Pin
  // lives, look-ups answer from the records checked then.
  class Pin {
   public:
    explicit Pin(const ArtifactCatalogue& catalogue);
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    const ArtifactCatalogue& catalogue_;
  };

 private:
  struct Cache;
  // The file as it is now, read again when it changed.
  const Cache& Current() const;
  // The same for a look-up by name, which indexes the names it looks in on
  // first use after each reading (listing the catalogue needs no index).
  Cache& CurrentForLookUp() const;

  std::string path_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace vorna
