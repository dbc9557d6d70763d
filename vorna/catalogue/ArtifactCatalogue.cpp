/*
 * Answers look-ups in a file of fixed 90-byte records from a cache of the whole file, and rewrites
 * that file to add or remove a record. A look-up goes through Current, which compares the file's
 * stamp and reads again on a difference, then through a name index built on first demand. Scans
 * are limited by the caller's lastRecord, which may differ from the number of records cached.
 * Names are held as views, so they last only as long as the reading they came from. Append and
 * Delete work on fresh bytes from disk and mark the cache invalid.
 */
#include "catalogue/ArtifactCatalogue.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

#include "Cp1252.h"
#include "FixedRecords.h"
#include "FixedText.h"
#include "OneLine.h"

#include "model/DiskText.h"
#include "model/FileStamp.h"
#include "model/HandTable.h"

namespace vorna {

namespace {

constexpr std::size_t kWidth = 30;

std::string_view TrimView(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A query compares by its first 30 characters, blanks trimmed. The view
// points into text.
std::string_view QueryField(std::string_view text) {
  // Steps by UTF-8 lead byte, because a 30-character name with accented letters takes more than 30
  // bytes. Blanks in front count towards the 30, as trimming comes after the cut. A sequence cut
  // short at the end can push i past the text, hence the min below.
  std::size_t chars = 0, i = 0;
  while (i < text.size() && chars < kWidth) {
    const auto c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return TrimView(text.substr(0, std::min(i, text.size())));
}

// Views into the cache's own trimmed names.
using NameIndex = std::unordered_map<std::string_view, std::int32_t>;

ArtifactRecord RecordFromBytes(std::string_view bytes) {
  // A trailing partial record reads with its missing bytes as blanks.
  std::string padded;
  if (bytes.size() < kArtifactRecordLength) {
    padded = std::string(bytes);
    padded.resize(kArtifactRecordLength, ' ');
    // The view now points into padded, which is declared outside the block so that it outlives the
    // reads below.
    bytes = padded;
  }
  const std::string_view view = bytes;
  ArtifactRecord r;
  r.Class_Name = Field(FromDisk(view.substr(0, kWidth)), kWidth);
  r.Show_Name = Field(FromDisk(view.substr(30, kWidth)), kWidth);
  r.Key_Name = Field(FromDisk(view.substr(60, kWidth)), kWidth);
  return r;
}

std::string RecordBytes(const ArtifactRecord& r) {
  std::string bytes(kArtifactRecordLength, ' ');
  qen::PutText(bytes, 0, kWidth, r.Class_Name);
  qen::PutText(bytes, 30, kWidth, r.Show_Name);
  qen::PutText(bytes, 60, kWidth, r.Key_Name);
  return bytes;
}

}  // namespace

struct ArtifactCatalogue::Cache {
  FileStamp stamp;
  bool valid = false;
  int pins = 0;
  long long reloads = 0;
  long long checks = 0;
  std::string bytes;    // the whole file
  std::size_t count = 0;  // records the file holds, a trailing partial one included
  // Trimmed names of each record as UTF-8: views into bytes for plain ASCII,
  // else into converted.
  std::vector<std::string_view> cls, show, key;
  // A record with a line break or a NUL in a name is never listed, so no
  // look-up by name finds it either: its names could reach a file.
  std::vector<bool> broken;
  // A deque because emplace_back leaves earlier strings where they are; in a vector, growth would
  // move them and break the views already handed out.
  std::deque<std::string> converted;
  // First record number (from 1) for each name, made on first use after each
  // reading; empty and not made until then.
  NameIndex byClass, byShow, byKey;
  bool madeByClass = false, madeByShow = false, madeByKey = false;

  const NameIndex& ByClass() { return Made(byClass, madeByClass, cls); }
  const NameIndex& ByShow() { return Made(byShow, madeByShow, show); }
  const NameIndex& ByKey() { return Made(byKey, madeByKey, key); }
  // Keys are views, so an index must be dropped whenever the names are read again. For duplicates
  // the lowest unbroken record number is kept, which the range checks against lastRecord rely on.
  const NameIndex& Made(NameIndex& index, bool& made, const std::vector<std::string_view>& names) {
    if (made) return index;
    made = true;
    index.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!broken[i]) index.emplace(names[i], static_cast<std::int32_t>(i + 1));  // emplace keeps the first
    return index;
  }

  std::string_view RecordBytes(std::size_t i) const {
    return std::string_view(bytes).substr(i * kArtifactRecordLength, kArtifactRecordLength);
  }
  ArtifactRecord Record(std::size_t i) const { return RecordFromBytes(RecordBytes(i)); }
};

ArtifactRecord MakeArtifactRecord(std::string_view className, std::string_view showName,
                                  std::string_view keyName) {
  ArtifactRecord r;
  r.Class_Name = qen::PadField(qen::TrimBlanks(className), kWidth);
  r.Show_Name = qen::PadField(qen::TrimBlanks(showName), kWidth);
  r.Key_Name = qen::PadField(qen::TrimBlanks(keyName), kWidth);
  return r;
}

// Differs from the cache's count, which rounds up. A file of 130 bytes has a rest of 40, and 80 is
// below 90, so it counts 1; with 140 bytes the rest is 50, and 100 is above 90, so it counts 2.
// The cache holds 2 records in both cases.
std::int32_t RecordCountForLength(long long bytes) {
  if (bytes <= 0) return 0;
  const long long whole = bytes / kArtifactRecordLength;
  const long long rest = bytes % kArtifactRecordLength;
  long long count = whole;
  if (rest * 2 > kArtifactRecordLength) {
    count = whole + 1;
  } else if (rest * 2 == kArtifactRecordLength) {
    count = (whole % 2 == 0) ? whole : whole + 1;  // a half goes to the even neighbour
  }
  return static_cast<std::int32_t>(count);
}

ArtifactCatalogue::ArtifactCatalogue(std::string path)
    : path_(std::move(path)), cache_(std::make_unique<Cache>()) {}
ArtifactCatalogue::~ArtifactCatalogue() = default;

void ArtifactCatalogue::SetPath(std::string path) {
  path_ = std::move(path);
  // Also ends what a living Pin promised: the next look-up reads from the new path.
  cache_->valid = false;
}

const ArtifactCatalogue::Cache& ArtifactCatalogue::Current() const {
  Cache& c = *cache_;
  if (c.valid && c.pins > 0) return c;  // checked when the pin began
  ++c.checks;
  // Taken before the file is read: if the file changes in between, the next check sees another
  // stamp and reads again.
  const FileStamp stamp = StampOf(path_);
  if (c.valid && stamp == c.stamp) return c;

  c.stamp = stamp;
  c.valid = true;
  ++c.reloads;
  // All views and indexes go together with the bytes they point into; a leftover entry would refer
  // to text of the previous reading.
  c.bytes.clear();
  c.cls.clear();
  c.show.clear();
  c.key.clear();
  c.broken.clear();
  c.converted.clear();
  c.byClass = {};
  c.byShow = {};
  c.byKey = {};
  c.madeByClass = c.madeByShow = c.madeByKey = false;
  // A missing or unreadable file is an empty catalogue; reading never creates it.
  if (stamp.exists && !qen::ReadWholeFile(path_, c.bytes)) c.bytes.clear();

  // Rounds up so that a trailing partial record is cached too: 100 bytes give 2 records, the
  // second with 10 bytes.
  c.count = (c.bytes.size() + kArtifactRecordLength - 1) / kArtifactRecordLength;
  c.cls.reserve(c.count);
  c.show.reserve(c.count);
  c.key.reserve(c.count);
  c.broken.reserve(c.count);
  const auto name = [&](std::string_view record, std::size_t offset) -> std::string_view {
    // A partial record may end before this field, and substr throws for an offset past the end, so
    // such a field is empty.
    const std::string_view field = offset < record.size() ? TrimView(record.substr(offset, kWidth)) : std::string_view();
    for (const char ch : field) {
      if (static_cast<unsigned char>(ch) >= 0x80) return c.converted.emplace_back(qen::Cp1252ToUtf8(field));
    }
    return field;
  };
  for (std::size_t i = 0; i < c.count; ++i) {
    const std::string_view record = c.RecordBytes(i);
    c.cls.push_back(name(record, 0));
    c.show.push_back(name(record, 30));
    c.key.push_back(name(record, 60));
    c.broken.push_back(qen::HoldsLineBreak(c.cls.back()) || qen::HoldsLineBreak(c.show.back()) ||
                       qen::HoldsLineBreak(c.key.back()));
  }
  return c;
}

// Hands out the cache as changeable, since a look-up may still have to build its index.
ArtifactCatalogue::Cache& ArtifactCatalogue::CurrentForLookUp() const {
  Current();
  return *cache_;
}

long long ArtifactCatalogue::ReloadCount() const { return cache_->reloads; }
long long ArtifactCatalogue::CheckCount() const { return cache_->checks; }

ArtifactCatalogue::Pin::Pin(const ArtifactCatalogue& catalogue) : catalogue_(catalogue) {
  // Checked before the count goes up, because Current skips the check for a valid cache once a pin
  // is held. A nested Pin shares the check of the outer one.
  if (catalogue_.cache_->pins == 0) catalogue_.Current();
  ++catalogue_.cache_->pins;
}

ArtifactCatalogue::Pin::~Pin() { --catalogue_.cache_->pins; }

// Needs only the file's length and leaves the cache alone.
std::int32_t ArtifactCatalogue::CountRecords() const {
  const FileStamp stamp = StampOf(path_);
  return stamp.exists ? RecordCountForLength(stamp.size) : 0;
}

namespace {

// A record matches by either name; the first matching record wins, so the
// answer is the lower of the two first occurrences within the scan.
std::int32_t FindIn(const NameIndex& byClass, const NameIndex& byShow, const std::string_view* className,
                    const std::string_view* showName, std::int32_t lastRecord) {
  if (lastRecord <= 0) return -1;
  std::int32_t best = -1;
  const auto consider = [&](const NameIndex& index, std::string_view name) {
    const auto it = index.find(name);
    if (it != index.end() && it->second <= lastRecord && (best < 0 || it->second < best)) best = it->second;
  };
  if (className) consider(byClass, QueryField(*className));
  if (showName) consider(byShow, QueryField(*showName));
  return best;
}

std::int32_t FindClass(const NameIndex& byClass, std::string_view className, std::int32_t lastRecord) {
  // The second index only fills the parameter; without a display name it is not looked in.
  return FindIn(byClass, byClass, &className, nullptr, lastRecord);
}
}  // namespace

std::int32_t ArtifactCatalogue::FindArtifact(const ArtifactQuery& query, std::int32_t lastRecord) const {
  if (lastRecord <= 0) return -1;  // an empty catalogue is not even read
  Cache& c = CurrentForLookUp();
  const std::string_view cls = query.className ? std::string_view(*query.className) : std::string_view();
  const std::string_view show = query.showName ? std::string_view(*query.showName) : std::string_view();
  return FindIn(c.ByClass(), c.ByShow(), query.className ? &cls : nullptr, query.showName ? &show : nullptr,
                lastRecord);
}

ArtifactRecord ArtifactCatalogue::GetArtifactData(std::int32_t n, std::int32_t lastRecord) const {
  // A number outside 1 to lastRecord gives fields of length zero, while one in range that the file
  // does not hold gives fields of 30 blanks. The clearing is needed because a new record starts
  // out blank-filled.
  if (n < 1 || n > lastRecord) {
    ArtifactRecord empty;
    empty.Class_Name.clear();
    empty.Show_Name.clear();
    empty.Key_Name.clear();
    return empty;
  }
  const Cache& c = Current();
  if (static_cast<std::size_t>(n) > c.count) return ArtifactRecord{};
  return c.Record(static_cast<std::size_t>(n - 1));
}

std::string ArtifactCatalogue::GetShowName(std::string_view className, std::int32_t lastRecord) const {
  if (lastRecord <= 0) return {};
  Cache& c = CurrentForLookUp();
  const std::int32_t n = FindClass(c.ByClass(), className, lastRecord);
  if (n < 0) return {};
  return std::string(c.show[static_cast<std::size_t>(n - 1)]);
}

// The result has the full field width even when nothing is found, so an unknown class and a record
// without a key both give 30 blanks.
std::string ArtifactCatalogue::GetKeyName(std::string_view className, std::int32_t lastRecord) const {
  if (lastRecord <= 0) return std::string(kWidth, ' ');
  Cache& c = CurrentForLookUp();
  const std::int32_t n = FindClass(c.ByClass(), className, lastRecord);
  if (n < 0) return std::string(kWidth, ' ');
  return c.Record(static_cast<std::size_t>(n - 1)).Key_Name;
}

std::string_view ArtifactCatalogue::TrimmedKeyName(std::string_view className, std::int32_t lastRecord) const {
  if (lastRecord <= 0) return {};
  Cache& c = CurrentForLookUp();
  const std::int32_t n = FindClass(c.ByClass(), className, lastRecord);
  if (n < 0) return {};
  return c.key[static_cast<std::size_t>(n - 1)];
}

std::int32_t ArtifactCatalogue::FindImageKey(std::string_view key, std::int32_t lastRecord) const {
  if (lastRecord <= 0) return -1;
  Cache& c = CurrentForLookUp();
  const NameIndex& byKey = c.ByKey();
  const auto it = byKey.find(QueryField(key));
  if (it == byKey.end() || it->second > lastRecord) return -1;
  return it->second;
}

std::vector<ArtifactRecord> ArtifactCatalogue::Records(std::int32_t lastRecord) const {
  const Cache& c = Current();
  // A negative lastRecord is raised to 0 first, as the cast would turn it into a huge count.
  const std::size_t n = std::min(c.count, static_cast<std::size_t>(std::max<std::int32_t>(lastRecord, 0)));
  std::vector<ArtifactRecord> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(c.Record(i));
  return out;
}

// Records with a line break in a name are included here, so a caller that lists them must leave
// them out itself.
std::vector<ArtifactCatalogue::Names> ArtifactCatalogue::TrimmedNames(std::int32_t lastRecord) const {
  const Cache& c = Current();
  const std::size_t n = std::min(c.count, static_cast<std::size_t>(std::max<std::int32_t>(lastRecord, 0)));
  std::vector<Names> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(Names{c.cls[i], c.show[i], c.key[i]});
  return out;
}

bool ArtifactCatalogue::Append(const ArtifactRecord& record, std::int32_t lastRecord,
                               qen::FileError* error) const {
  std::string bytes;
  // A file that exists but cannot be read stops the call, since going on would replace its records
  // with blanks. A missing file starts out empty.
  if (StampOf(path_).exists && !qen::ReadWholeFile(path_, bytes, error)) return false;
  const std::size_t start = static_cast<std::size_t>(std::max<std::int32_t>(lastRecord, 0)) * kArtifactRecordLength;
  // Blanks fill any gap before the new record. With lastRecord 2 the record starts at byte 180, so
  // a file of 140 bytes grows to 270, which also completes its partial second record.
  if (bytes.size() < start + kArtifactRecordLength) bytes.resize(start + kArtifactRecordLength, ' ');
  bytes.replace(start, kArtifactRecordLength, RecordBytes(record));
  // Set before the write, so whether it succeeds or fails the next look-up reads the file again,
  // even under a Pin.
  cache_->valid = false;
  return qen::WriteFileAtomic(path_, bytes, error);
}

// Later records move down one number: with lastRecord 4 and pos 2, records 3 and 4 become 2 and 3
// and the file has 270 bytes. Numbers and counts held by the caller are then out of date. Anything
// past lastRecord is dropped, and a pos out of range removes nothing though the file is still
// rewritten.
bool ArtifactCatalogue::Delete(std::int32_t pos, std::int32_t lastRecord, qen::FileError* error) const {
  std::string bytes;
  if (StampOf(path_).exists && !qen::ReadWholeFile(path_, bytes, error)) return false;
  std::string kept;
  kept.reserve(bytes.size());
  for (std::int32_t n = 1; n <= lastRecord; ++n) {
    if (n == pos) continue;
    const std::size_t start = static_cast<std::size_t>(n - 1) * kArtifactRecordLength;
    std::string record = start < bytes.size() ? bytes.substr(start, kArtifactRecordLength) : std::string();
    // Filled to full length, or a short record would shift the ones after it off their 90-byte
    // places.
    record.resize(kArtifactRecordLength, ' ');
    kept += record;
  }
  cache_->valid = false;
  return qen::WriteFileAtomic(path_, kept, error);
}

}  // namespace vorna
