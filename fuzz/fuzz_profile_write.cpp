// The profile writer on arbitrary file bytes with random writes. After every
// single write:
//  - the value reads back, from the document and from the file;
//  - the per-call writer on a file gives exactly the document's bytes;
//  - every other line is kept byte for byte: the change is one key line
//    replaced, one key line inserted, or a new section with its key at the
//    end (the last line gaining a line end when it had none).
// At the end every written (section, key) still reads its last value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "FuzzSupport.h"
#include "ProfileFile.h"

using qen::fuzz::Check;
using qen::fuzz::CollectNames;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Sanitize(std::string s, const char* banned, const char* fallback) {
  std::string out;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) continue;  // names stay printable ASCII
    if (std::string_view(banned).find(c) != std::string_view::npos) continue;
    out += c;
  }
  out = Trim(out);
  return out.empty() ? fallback : out;
}

// Values: any byte but line ends and NUL, no surrounding blanks, and not
// starting or ending with a quote mark (the reader takes one pair off).
std::string SanitizeValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\r' || c == '\n' || c == '\0') continue;
    out += c;
  }
  // Trimming can bare a quote mark that taking quotes off had left behind a
  // blank ("\" \"x\"" gives "\"x\""), so both run until neither changes
  // anything: a value that begins and ends with a quote mark is read back
  // without them, by the platform's functions as by ours.
  std::string before;
  do {
    before = out;
    out = Trim(out);
    while (!out.empty() && (out.front() == '"' || out.front() == '\'')) out.erase(0, 1);
    while (!out.empty() && (out.back() == '"' || out.back() == '\'')) out.pop_back();
  } while (out != before);
  return out;
}

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
  bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t i = 0, start = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      const std::size_t len = (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
      lines.push_back({bytes.substr(start, i - start), bytes.substr(i, len)});
      i += len;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back({bytes.substr(start), ""});
  return lines;
}

bool IsKeyLineOf(const std::string& text, const std::string& key) {
  const std::size_t eq = text.find('=');
  return eq != std::string::npos && Lower(Trim(text.substr(0, eq))) == Lower(key);
}

bool IsWrittenLine(const Line& line, const std::string& key, const std::string& value) {
  if (!IsKeyLineOf(line.text, key)) return false;
  const std::string after = line.text.substr(line.text.find('=') + 1);
  const auto b = after.find_first_not_of(" \t");
  return (b == std::string::npos ? std::string() : after.substr(b)) == value;
}

std::string Show(const std::vector<Line>& lines, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += lines[i].text + lines[i].end;
  return s;
}

// One write changed before into after: everything outside the written lines
// stays byte for byte.
void CheckOneWrite(const std::string& beforeBytes, const std::string& afterBytes, const std::string& section,
                   const std::string& key, const std::string& value) {
  const std::vector<Line> before = Lines(beforeBytes);
  const std::vector<Line> after = Lines(afterBytes);
  std::size_t p = 0;
  while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
  std::size_t q = 0;
  while (q < before.size() - p && q < after.size() - p &&
         before[before.size() - 1 - q] == after[after.size() - 1 - q])
    ++q;
  std::size_t b0 = p, b1 = before.size() - q;  // the changed part of before
  std::size_t a0 = p, a1 = after.size() - q;   // and what took its place
  // Built only when a check fails.
  auto detail = [&] {
    return "before: " + Show(before, b0, b1) + " after: " + Show(after, a0, a1) + " section " + section + " key " +
           key + " value " + value;
  };
  auto check = [&](bool ok, const char* what) {
    if (!ok) qen::fuzz::Fail(what, detail());
  };

  // A last line without a line end gets one when something goes after it.
  if (b1 - b0 >= 1 && b1 == before.size() && before[b1 - 1].end.empty() && a1 - a0 >= 1 &&
      after[a0].text == before[b0].text && b1 - b0 == 1 && after[a0].end == "\r\n" && a1 - a0 >= 2) {
    ++b0;
    ++a0;
  }
  const std::size_t removed = b1 - b0;
  const std::size_t added = a1 - a0;
  if (removed == 0 && added == 0) return;  // the same value again
  if (removed == 1 && added == 1) {
    check(IsKeyLineOf(before[b0].text, key), "a line other than the key's was replaced");
    check(IsWrittenLine(after[a0], key, value), "the replaced line does not hold the value");
    return;
  }
  check(removed == 0, "a write removed or changed other lines");
  if (added == 1) {
    check(after[a0].end == "\r\n", "a new line does not end with CR LF");
    check(IsWrittenLine(after[a0], key, value), "the inserted line is not the key");
    return;
  }
  check(added == 2, "a write added more than a section and a key");
  check(a1 == after.size(), "a new section is not at the end of the file");
  check(after[a0] == Line{"[" + section + "]", "\r\n"}, "the new section line is wrong");
  check(after[a0 + 1].end == "\r\n" && IsWrittenLine(after[a0 + 1], key, value), "the new key line is wrong");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int writes = in.ConsumeIntegralInRange<int>(1, 8);
  struct Write {
    std::uint8_t pickSection, pickKey;
    std::string section, key, value;
  };
  std::vector<Write> plan(writes);
  for (Write& w : plan) {
    w.pickSection = in.ConsumeIntegral<std::uint8_t>();
    w.pickKey = in.ConsumeIntegral<std::uint8_t>();
  }
  for (Write& w : plan) {
    w.section = in.ConsumeRandomLengthString(16);
    w.key = in.ConsumeRandomLengthString(16);
    w.value = in.ConsumeRandomLengthString(40);
  }
  const std::string original = in.ConsumeRemainingBytesAsString();
  if (original.size() > 8192) return 0;

  std::vector<std::string> fileSections, fileKeys;
  CollectNames(original, fileSections, fileKeys);
  auto choose = [](const std::vector<std::string>& names, std::uint8_t pick, const std::string& random,
                   const char* banned, const char* fallback) {
    std::string name = (names.empty() || pick >= 0xC0) ? random : names[pick % names.size()];
    name = Sanitize(name, banned, fallback);
    if (pick & 0x20)
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  for (Write& w : plan) {
    w.section = choose(fileSections, w.pickSection, w.section, "[]", "Section");
    w.key = choose(fileKeys, w.pickKey, w.key, "[]=;", "Key");
    w.value = SanitizeValue(w.value);
  }

  const std::string path = qen::fuzz::ScratchFolder() + "write.ini";
  Check(qen::WriteFileAtomic(path, original), "cannot create the scratch file");

  qen::ProfileDocument doc;
  doc.LoadBytes(original);
  std::map<std::pair<std::string, std::string>, std::string> last;
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> spelling;
  for (const Write& w : plan) {
    const std::string before = doc.Bytes();
    doc.Write(w.section, w.key, w.value);
    const std::string after = doc.Bytes();
    CheckOneWrite(before, after, w.section, w.key, w.value);
    if (doc.Read(w.section, w.key, "<none>", 65536) != w.value)
      qen::fuzz::Fail("a written value does not read back", w.section + "/" + w.key + "=" + w.value);

    qen::FileError error;
    Check(qen::WriteProfileString(path, w.section, w.key, w.value, &error), "a per-call write failed",
          error.Describe());
    std::string onDisk;
    Check(qen::ReadWholeFile(path, onDisk), "cannot read the scratch file back");
    if (onDisk != after) qen::fuzz::Fail("per-call write and document give different bytes", onDisk + " <> " + after);
    Check(qen::ReadProfileString(path, w.section, w.key, "<none>", 65536) == w.value,
          "a value written per call does not read back");
    last[{Lower(w.section), Lower(w.key)}] = w.value;
    spelling[{Lower(w.section), Lower(w.key)}] = {w.section, w.key};
  }
  for (const auto& [name, value] : last) {
    const auto& [section, key] = spelling[name];
    if (doc.Read(section, key, "<none>", 65536) != value)
      qen::fuzz::Fail("a later write lost an earlier value", section + "/" + key + "=" + value);
  }
  return 0;
}
