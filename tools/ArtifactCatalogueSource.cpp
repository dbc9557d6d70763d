/*
 * Turns the catalogue text into checked entries and the entries into fixed-length records. Parsing
 * splits the text into lines and each line at its commas, then tests one entry at a time and stops
 * at the first fault. Three maps, kept for the length of one parse, remember where each name was
 * first used. The record builder does no checks of its own, so it should be given entries that
 * came out of the parser, whose keys are already cut to the field.
 */
#include "ArtifactCatalogueSource.h"

#include <map>

#include "Cp1252.h"
#include "FixedRecords.h"
#include "FixedText.h"

namespace qen::assets {
namespace {

// The views point into text, so text must outlive them. A CR before the LF is dropped, which lets
// files with either line ending parse alike. Text that ends in a line break yields one more, empty
// line, which the parser skips as a comment.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // After the last line this is size + 1, which ends the loop; a break as the final character
    // gives exactly size and one more round.
    start = end + 1;
  }
  return lines;
}

// Empty fields are kept: "a,b," gives three fields, the last one empty, so it passes the count
// test and is refused as an empty field. There is no quoting, so a name cannot contain a comma.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    const std::string_view field =
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    fields.push_back(TrimBlanks(field));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

bool IsComment(std::string_view line) {
  const std::string trimmed = TrimBlanks(line);
  return trimmed.empty() || trimmed.front() == '#';
}

}  // namespace

std::string FullImageKey(std::string_view showName) {
  std::string key = "k_";
  for (char c : TrimBlanks(showName)) {
    if (c != ' ') key += c;
  }
  return key;
}

// A display name of 30 letters has a full key of 32 characters, of which the first 30 are stored.
std::string ImageKeyFor(std::string_view showName) { return Utf8Left(FullImageKey(showName), kFieldWidth); }

bool ParseCatalogueSource(std::string_view text, std::string_view sourceName,
                          std::vector<CatalogueEntry>& entries, std::string& error) {
  std::vector<CatalogueEntry> parsed;
  std::map<std::string, int> classLines, showLines, keyLines;
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  // A name seen before, on the line it was first seen.
  const auto firstUse = [](std::map<std::string, int>& seen, const std::string& name, int line) {
    const auto [it, added] = seen.emplace(name, line);
    return added ? 0 : it->second;
  };

  for (std::string_view line : SplitLines(text)) {
    ++lineNumber;
    if (IsComment(line)) continue;
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 3) {
      return fail("expected class name, display name and image key, found " +
                  std::to_string(fields.size()) + " field(s)");
    }
    CatalogueEntry entry{fields[0], fields[1], fields[2], lineNumber};
    const std::pair<const char*, const std::string*> named[] = {
        {"class name", &entry.className}, {"display name", &entry.showName}, {"image key", &entry.keyName}};
    for (const auto& [what, value] : named) {
      if (value->empty()) return fail(std::string("empty ") + what);
      if (!FitsCp1252(*value)) return fail(std::string(what) + " \"" + *value + "\" has a character outside Windows-1252");
    }
    // The image key is left out on purpose: in full it may be longer than the field.
    for (const auto& [what, value] : {named[0], named[1]}) {
      if (Utf8Length(*value) > kFieldWidth) {
        return fail(std::string(what) + " \"" + *value + "\" is longer than " + std::to_string(kFieldWidth) +
                    " characters");
      }
    }
    const std::string expectedKey = FullImageKey(entry.showName);
    if (entry.keyName != expectedKey) {
      return fail("image key \"" + entry.keyName + "\" does not follow the display name \"" + entry.showName +
                  "\": expected \"" + expectedKey + "\"");
    }
    // The cut comes before the duplicate test, because stored keys must differ: "Red Orb" and
    // "RedOrb" are different display names but both give k_RedOrb.
    entry.keyName = ImageKeyFor(entry.showName);  // as stored: cut to the field
    if (int first = firstUse(classLines, entry.className, lineNumber)) {
      return fail("class name \"" + entry.className + "\" already used on line " + std::to_string(first));
    }
    if (int first = firstUse(showLines, entry.showName, lineNumber)) {
      return fail("display name \"" + entry.showName + "\" already used on line " + std::to_string(first));
    }
    if (int first = firstUse(keyLines, entry.keyName, lineNumber)) {
      return fail("image key \"" + entry.keyName + "\" already used on line " + std::to_string(first));
    }
    parsed.push_back(std::move(entry));
  }
  // Reached only when every line has passed, so on failure the caller's entries keep their old
  // content.
  entries = std::move(parsed);
  error.clear();
  return true;
}

std::string BuildArtifactDat(const std::vector<CatalogueEntry>& entries) {
  std::string bytes;
  bytes.reserve(entries.size() * kRecordLength);
  for (const CatalogueEntry& entry : entries) {
    std::string record(kRecordLength, ' ');
    PutText(record, 0, kFieldWidth, entry.className);
    PutText(record, kFieldWidth, kFieldWidth, entry.showName);
    PutText(record, 2 * kFieldWidth, kFieldWidth, entry.keyName);
    bytes += record;
  }
  return bytes;
}

}  // namespace qen::assets
