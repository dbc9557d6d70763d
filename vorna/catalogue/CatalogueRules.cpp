// Look-ups over records 1 to gLastRecord, and the rules of adding and
// deleting a record.
#include "FixedText.h"
#include "catalogue/Catalogue.h"
#include "model/GameFiles.h"

namespace vorna {

std::int32_t Catalogue::FindArtifact(const ArtifactQuery& query) const {
  return catalogue_.FindArtifact(query, s_.gLastRecord);
}

ArtifactRecord Catalogue::GetArtifactData(std::int32_t n) const { return catalogue_.GetArtifactData(n, s_.gLastRecord); }

std::string Catalogue::GetShowName(std::string_view className) const {
  return catalogue_.GetShowName(className, s_.gLastRecord);
}

std::string Catalogue::GetKeyName(std::string_view className) const {
  return catalogue_.GetKeyName(className, s_.gLastRecord);
}

std::string_view Catalogue::TrimmedKeyName(std::string_view className) const {
  return catalogue_.TrimmedKeyName(className, s_.gLastRecord);
}

// Takes its input from the three name fields in s_, which the caller must fill first. The checks
// use the names as the finished record holds them, trimmed, so they compare what would be stored
// rather than what was typed. False means nothing was added.
bool Catalogue::PutArtifactData() {
  const ArtifactRecord record = MakeArtifactRecord(s_.gClass_Name, s_.gShow_Name, s_.gKey_Name);
  const std::string className = qen::TrimBlanks(record.Class_Name);
  const std::string showName = qen::TrimBlanks(record.Show_Name);
  if (className.empty() || showName.empty()) return false;
  // A negative result means no match; the query carries both the class name and the display name.
  if (FindArtifact(ArtifactQuery{className, showName}) >= 0) {
    Message("Duplicate artifact found.");
    return false;
  }
  // Pictures and list items are filed under the image key, so a key may
  // belong to one record only.
  const std::string key = qen::TrimBlanks(record.Key_Name);
  if (catalogue_.FindImageKey(key, s_.gLastRecord) >= 0) {
    Message("Another artifact already uses the image key " + key + ". Choose a different name.");
    return false;
  }
  qen::FileError error;
  // The append is given the count before the addition. The count rises only after success, so a
  // failed write leaves the look-ups on the old range.
  if (!catalogue_.Append(record, s_.gLastRecord, &error)) {
    Message("The artifact could not be added to the catalogue.\n" + error.Describe(), kProgramTitle,
            qen::MsgIcon::Critical);
    return false;
  }
  ++s_.gLastRecord;
  return true;
}

bool Catalogue::DeleteArtifactData() {
  // Records are numbered from 1: with 12 records, positions 1 to 12 pass, while 0 and 13 return
  // false without a message.
  if (s_.gDeletePos < 1 || s_.gDeletePos > s_.gLastRecord) return false;
  qen::FileError error;
  if (!catalogue_.Delete(s_.gDeletePos, s_.gLastRecord, &error)) {
    Message("The artifact could not be deleted from the catalogue.\n" + error.Describe(), kProgramTitle,
            qen::MsgIcon::Critical);
    return false;
  }
  --s_.gLastRecord;
  return true;
}

}  // namespace vorna
