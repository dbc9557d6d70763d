#include "config/ConfigFile.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "QuotedRecords.h"
#include "model/DiskText.h"

namespace vorna {

namespace {

// Whatever a field holds, its line holds none of its line breaks or NULs: the
// reader refuses such a line, and this program must open its own files.
std::string Disk(std::string_view utf8Field, std::size_t width) {
  return ToDisk(Field(qen::FirstLine(utf8Field), width));
}

void Store(std::string& modelField, const qen::QuotedField& field, std::size_t width) {
  for (const char c : field.text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      SetField(modelField, FromDisk(field.text), width);
      return;
    }
  }
  SetField(modelField, field.text, width);
}

std::string LineProblem(std::size_t lineNumber, const std::string& what) {
  return "line " + std::to_string(lineNumber) + " " + what;
}

bool ParseNumber(const std::string& text, long long& value) {
  const std::string t = qen::TrimBlanks(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

// A line as this program writes it: two texts of exactly their widths, each
// in double quotes. Taken by position, a text may hold quote marks and commas
// (a chat message "gg", for example) and still reads back exactly.
std::optional<std::vector<qen::QuotedField>> SplitWrittenLine(std::string_view line, std::size_t first,
                                                              std::size_t second) {
  if (line.size() != first + second + 5) return std::nullopt;
  if (line[0] != '"' || line[first + 1] != '"' || line[first + 2] != ',' || line[first + 3] != '"' ||
      line.back() != '"')
    return std::nullopt;
  std::vector<qen::QuotedField> fields(2);
  fields[0] = {std::string(line.substr(1, first)), true};
  fields[1] = {std::string(line.substr(first + 4, second)), true};
  return fields;
}

// The first line of a key's group as this program writes it: the bind type
// number, a comma, and the key name of exactly its width in double quotes.
std::optional<std::vector<qen::QuotedField>> SplitWrittenGroupLine(std::string_view line, std::size_t width) {
  if (line.size() < width + 4 || line.back() != '"') return std::nullopt;
  const std::size_t open = line.size() - width - 2;
  if (line[open] != '"' || line[open - 1] != ',') return std::nullopt;
  const std::string_view number = line.substr(0, open - 1);
  if (number.find('"') != std::string_view::npos) return std::nullopt;
  std::vector<qen::QuotedField> fields(2);
  fields[0] = {qen::TrimBlanks(number), false};
  fields[1] = {std::string(line.substr(open + 1, width)), true};
  return fields;
}

}  // namespace

std::string FormatConfigFile(const HandTable& hands, const KeyBindingTable& keys) {
  std::string out;
  out.reserve(160000);
  for (int n = 0; n < kHandCount * kHandSlots; ++n) {
    const HandSlot& slot = hands[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)];
    out += qen::QuotedLineWriter().Text(Disk(slot.Class_Name, kNameWidth)).Text(Disk(slot.Key_Name, kNameWidth)).Line();
  }
  for (const KeyBinding& binding : keys) {
    out += qen::QuotedLineWriter()
               .Number(static_cast<long long>(binding.BindType))
               .Text(Disk(binding.ConfigKey, kConfigKeyWidth))
               .Line();
    for (const KeyCommand& slot : binding.Slots)
      out += qen::QuotedLineWriter().Text(Disk(slot.Command, kCommandWidth)).Text(Disk(slot.Param, kParamWidth)).Line();
  }
  return out;
}

bool ParseConfigFile(std::string_view bytes, HandTable& hands, KeyBindingTable& keys, std::string* problem) {
  const auto fail = [&](const std::string& what) {
    if (problem) *problem = what;
    return false;
  };
  const std::vector<std::string> lines = qen::SplitLines(bytes);
  if (lines.size() < static_cast<std::size_t>(kConfigFileLines))
    return fail("the file ends after " + std::to_string(lines.size()) + " of " +
                std::to_string(kConfigFileLines) + " lines");

  // Everything is read into copies first; the caller's tables change only
  // when the whole file is good.
  HandTable newHands;
  KeyBindingTable newKeys;
  std::size_t lineNo = 0;
  // Lines are first taken by the widths they are written with; a file edited
  // by hand, with other widths, is read field by field.
  const auto twoFields = [&](std::vector<qen::QuotedField>& fields, std::string& what, std::size_t first = 0,
                             std::size_t second = 0) {
    auto parsed = !first  ? std::nullopt
                  : second ? SplitWrittenLine(lines[lineNo], first, second)
                           : SplitWrittenGroupLine(lines[lineNo], first);
    if (!parsed) parsed = qen::ParseQuotedLine(lines[lineNo]);
    ++lineNo;
    if (!parsed) {
      what = LineProblem(lineNo, "cannot be read");
      return false;
    }
    if (parsed->size() != 2) {
      what = LineProblem(lineNo, "holds " + std::to_string(parsed->size()) + " fields instead of 2");
      return false;
    }
    // Every text here may reach the game's configuration as one line.
    if (qen::HoldsLineBreak((*parsed)[0].text) || qen::HoldsLineBreak((*parsed)[1].text)) {
      what = LineProblem(lineNo, "holds a line break or a NUL character");
      return false;
    }
    fields = *parsed;
    return true;
  };

  std::vector<qen::QuotedField> fields;
  std::string what;
  for (int n = 0; n < kHandCount * kHandSlots; ++n) {
    if (!twoFields(fields, what, kNameWidth, kNameWidth)) return fail(what);
    HandSlot& slot = newHands[static_cast<std::size_t>(n / 10)][static_cast<std::size_t>(n % 10)];
    Store(slot.Class_Name, fields[0], kNameWidth);
    Store(slot.Key_Name, fields[1], kNameWidth);
  }
  for (KeyBinding& binding : newKeys) {
    if (!twoFields(fields, what, kConfigKeyWidth)) return fail(what);
    long long number = 0;
    if (!ParseNumber(fields[0].text, number))
      return fail(LineProblem(lineNo, "does not begin with a bind type number"));
    const auto type = BindTypeFromNumber(number);
    if (!type) return fail(LineProblem(lineNo, "holds the unknown bind type " + std::to_string(number)));
    binding.BindType = *type;
    Store(binding.ConfigKey, fields[1], kConfigKeyWidth);
    for (KeyCommand& slot : binding.Slots) {
      if (!twoFields(fields, what, kCommandWidth, kParamWidth)) return fail(what);
      Store(slot.Command, fields[0], kCommandWidth);
      Store(slot.Param, fields[1], kParamWidth);
    }
  }
  hands = std::move(newHands);
  keys = std::move(newKeys);
  return true;
}

}  // namespace vorna
