// The catalogue reader on an arbitrary Artifact.dat. It never crashes; the
// record count follows the file's length; every record has its three fields
// of 30 characters; each look-up agrees with a plain scan of the records
// (in which a record with a line break or a NUL in a name is absent);
// record numbers beyond the file and -1 are harmless; reading never changes
// the file. A file of whole records loses exactly one record's bytes when a
// record is deleted, and an appended record reads back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FixedText.h"
#include "FuzzSupport.h"
#include "OneLine.h"
#include "VornaFixture.h"
#include "catalogue/ArtifactCatalogue.h"

using qen::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::int32_t extra = in.ConsumeIntegralInRange<std::int32_t>(-2, 3);
  const std::uint8_t pickDelete = in.ConsumeIntegral<std::uint8_t>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  if (bytes.size() > 90 * 400) return 0;

  const std::string path = qen::fuzz::ScratchFolder() + "Artifact.dat";
  qen::fuzz::WriteBytes(path, bytes);
  vorna::ArtifactCatalogue catalogue(path);
  const std::int32_t n = catalogue.CountRecords();
  Check(n == vorna::RecordCountForLength(static_cast<long long>(bytes.size())), "the record count");
  const std::int32_t whole = static_cast<std::int32_t>(bytes.size() / 90);
  Check(n == whole || n == whole + 1, "the count is off by more than a partial record");

  const std::vector<vorna::ArtifactRecord> records = catalogue.Records(n);
  Check(records.size() <= static_cast<std::size_t>(n), "more records than counted");
  for (const auto& r : records) {
    Check(qen::Utf8Length(r.Class_Name) == 30 && qen::Utf8Length(r.Show_Name) == 30 &&
              qen::Utf8Length(r.Key_Name) == 30,
          "a field is not 30 characters");
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const vorna::ArtifactRecord r = catalogue.GetArtifactData(i, n);
    if (static_cast<std::size_t>(i) <= records.size()) Check(r == records[i - 1], "GetArtifactData and Records differ");
    const std::string cls = qen::TrimBlanks(r.Class_Name);
    const std::int32_t found = catalogue.FindArtifact(vorna::ArtifactQuery{cls, std::nullopt}, n);
    // A record whose names hold a line break or a NUL is found by no name
    // (another record of its class name may be, later too); any other is
    // found at or before it. What is found never holds one.
    const auto broken = [](const vorna::ArtifactRecord& a) {
      return qen::HoldsLineBreak(a.Class_Name) || qen::HoldsLineBreak(a.Show_Name) || qen::HoldsLineBreak(a.Key_Name);
    };
    if (broken(r)) {
      Check(found != i, "a record with a line break was found");
      if (found < 0) continue;
      Check(found >= 1 && found <= n, "found a record beyond the scan");
    } else {
      Check(found >= 1 && found <= i, "a record's class name is not found at or before it");
    }
    Check(!broken(catalogue.GetArtifactData(found, n)), "found a record with a line break");
    Check(qen::TrimBlanks(catalogue.GetArtifactData(found, n).Class_Name) == cls, "found the wrong record");
    if (found == i) {
      Check(catalogue.GetShowName(cls, n) == qen::TrimBlanks(r.Show_Name), "GetShowName");
      Check(catalogue.GetKeyName(cls, n) == r.Key_Name, "GetKeyName");
    }
  }
  const vorna::ArtifactRecord none = catalogue.GetArtifactData(-1, n);
  Check(qen::IsBlankField(none.Class_Name) && qen::IsBlankField(none.Show_Name) && qen::IsBlankField(none.Key_Name),
        "record -1 is not empty");
  (void)catalogue.GetArtifactData(n + 1 + extra, n + extra);
  (void)catalogue.FindArtifact(vorna::ArtifactQuery{"\x01" "absent", "\x01" "absent"}, n + extra);
  (void)catalogue.Records(n + extra);
  std::string after;
  Check(qen::ReadWholeFile(path, after) && after == bytes, "reading changed the catalogue");

  if (bytes.size() % 90 == 0 && n > 0) {
    const std::int32_t pos = 1 + pickDelete % n;
    qen::FileError error;
    Check(catalogue.Delete(pos, n, &error), "a delete failed", error.Describe());
    std::string expected = bytes;
    expected.erase(static_cast<std::size_t>(pos - 1) * 90, 90);
    Check(qen::ReadWholeFile(path, after) && after == expected, "a delete changed other bytes");
    const auto record = vorna::MakeArtifactRecord("NewClass", "New \xc3\xa9", "k_New");
    Check(catalogue.Append(record, n - 1, &error), "an append failed", error.Describe());
    Check(catalogue.GetArtifactData(n, n) == record, "an appended record reads differently");
    Check(qen::ReadWholeFile(path, after) && after.size() == bytes.size() &&
              after.compare(0, expected.size(), expected) == 0,
          "an append changed other bytes");
  }
  return 0;
}
