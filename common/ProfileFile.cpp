#include "ProfileFile.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "FsPath.h"

namespace qen {
namespace {

// ---------------------------------------------------------------------------
// Line rules shared by the per-call functions and the document.

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCr = "\r";
constexpr std::string_view kLf = "\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The form in which names are compared: trimmed, ASCII letters in lower case.
std::string Fold(std::string_view name) {
  const std::string_view t = Trim(name);
  std::string out(t.size(), '\0');
  for (std::size_t i = 0; i < t.size(); ++i) out[i] = LowerAscii(t[i]);
  return out;
}

bool SameName(std::string_view trimmedName, std::string_view folded) {
  if (trimmedName.size() != folded.size()) return false;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (LowerAscii(trimmedName[i]) != folded[i]) return false;
  }
  return true;
}

enum class LineKind { Other, Header, Key };

struct LineInfo {
  LineKind kind = LineKind::Other;
  std::string_view name;  // trimmed section or key name
  std::size_t equals = 0; // position of the first '=' of a key line
};

// A header is a line whose text starts with '[' (after blanks); its name runs
// to the first ']'. A comment starts with ';'. A key line is any other line
// with an '='; its key is the text before the first '='.
LineInfo Classify(std::string_view content) {
  LineInfo info;
  const std::string_view t = Trim(content);
  if (t.empty() || t[0] == ';') return info;
  if (t[0] == '[') {
    std::string_view inner = t.substr(1);
    const std::size_t close = inner.find(']');
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    info.kind = LineKind::Header;
    info.name = Trim(inner);
    return info;
  }
  const std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return info;
  info.kind = LineKind::Key;
  info.name = Trim(content.substr(0, eq));
  info.equals = eq;
  return info;
}

// The value of a key line: trimmed, one pair of enclosing quotes removed.
std::string_view ValueOf(std::string_view content, std::size_t equals) {
  std::string_view v = Trim(content.substr(equals + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

std::size_t CopyCut(std::string_view text, std::string* out, std::size_t bufSize) {
  const std::size_t n = bufSize == 0 ? 0 : std::min(text.size(), bufSize - 1);
  if (out != nullptr) out->assign(text.substr(0, n));
  return n;
}

std::size_t BomLength(std::string_view bytes) { return bytes.substr(0, kBom.size()) == kBom ? kBom.size() : 0; }

// Length of the line end starting at i (0 when bytes[i] ends no line).
std::size_t EndingAt(std::string_view bytes, std::size_t i) {
  if (bytes[i] == '\n') return 1;
  if (bytes[i] == '\r') return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
  return 0;
}

// Calls f(contentStart, contentEnd, lineEnd) for each line after the BOM.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
  std::size_t start = BomLength(bytes);
  std::size_t i = start;
  const std::size_t n = bytes.size();
  while (i < n) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      const std::size_t len = EndingAt(bytes, i);
      if (!f(start, i, i + len)) return;
      i += len;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) f(start, n, n);
}

bool EndsWithLineEnd(std::string_view bytes) {
  return !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
}

// ---------------------------------------------------------------------------
// Per-call operations on a file's bytes: one pass over the lines each.

std::size_t ReadFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string* out, std::size_t bufSize) {
  const std::string wantSection = Fold(section);
  const std::string wantKey = Fold(key);
  bool inSection = false;
  std::string_view found;
  bool haveValue = false;
  ForEachLine(bytes, [&](std::size_t s, std::size_t e, std::size_t) {
    const std::string_view content = bytes.substr(s, e - s);
    const LineInfo info = Classify(content);
    if (info.kind == LineKind::Header) {
      if (inSection) return false;  // only the first matching section counts
      inSection = SameName(info.name, wantSection);
    } else if (inSection && info.kind == LineKind::Key && SameName(info.name, wantKey)) {
      found = ValueOf(content, info.equals);
      haveValue = true;
      return false;
    }
    return true;
  });
  return CopyCut(haveValue ? found : defaultValue, out, bufSize);
}

std::string WriteToBytes(std::string_view bytes, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::string wantSection = Fold(section);
  const std::string wantKey = Fold(key);
  bool inSection = false;
  bool sectionFound = false;
  std::size_t keyContentStart = 0, keyEquals = 0, keyContentEnd = 0;
  bool keyFound = false;
  std::size_t insertLineEnd = 0, insertContentEnd = 0;  // the line to insert after
  ForEachLine(bytes, [&](std::size_t s, std::size_t e, std::size_t end) {
    const LineInfo info = Classify(bytes.substr(s, e - s));
    if (info.kind == LineKind::Header) {
      if (inSection) return false;
      if (SameName(info.name, wantSection)) {
        inSection = sectionFound = true;
        insertContentEnd = e;
        insertLineEnd = end;
      }
    } else if (inSection && info.kind == LineKind::Key) {
      insertContentEnd = e;
      insertLineEnd = end;
      if (SameName(info.name, wantKey)) {
        keyFound = true;
        keyContentStart = s;
        keyEquals = info.equals;
        keyContentEnd = e;
        return false;
      }
    }
    return true;
  });

  std::string out;
  out.reserve(bytes.size() + section.size() + key.size() + value.size() + 10);
  if (keyFound) {
    out.append(bytes.substr(0, keyContentStart + keyEquals + 1));
    out.append(value);
    out.append(bytes.substr(keyContentEnd));
  } else if (sectionFound) {
    out.append(bytes.substr(0, insertLineEnd));
    if (insertLineEnd == insertContentEnd) out.append(kCrLf);  // the last line had no line end
    out.append(key).append("=").append(value).append(kCrLf);
    out.append(bytes.substr(insertLineEnd));
  } else {
    out.append(bytes);
    if (!bytes.empty() && !EndsWithLineEnd(bytes)) out.append(kCrLf);
    out.append("[").append(section).append("]").append(kCrLf);
    out.append(key).append("=").append(value).append(kCrLf);
  }
  return out;
}

// False when the file exists but cannot be read; a missing file is empty.
bool LoadExisting(const std::string& file, std::string& bytes, FileError* error) {
  bytes.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(detail::ToFsPath(file), ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  return ReadWholeFile(file, bytes, error);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// ---------------------------------------------------------------------------
// Per-call API.

std::string WriteProfileStringToBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                      std::string_view value) {
  return WriteToBytes(bytes, section, key, value);
}

std::size_t ReadProfileStringFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string* out, std::size_t bufSize) {
  return ReadFromBytes(bytes, section, key, defaultValue, out, bufSize);
}

std::size_t ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::string* out, std::size_t bufSize) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return CopyCut(defaultValue, out, bufSize);
  return ReadFromBytes(bytes, section, key, defaultValue, out, bufSize);
}

std::string ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufSize) {
  std::string out;
  ReadProfileString(file, section, key, defaultValue, &out, bufSize);
  return out;
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value, FileError* error) {
  std::string bytes;
  if (!LoadExisting(file, bytes, error)) return false;
  return WriteFileAtomic(file, WriteToBytes(bytes, section, key, value), error);
}

// ---------------------------------------------------------------------------
// Batched document: the lines of each section in their own list, with the
// sections and the first key lines of each indexed by folded name, so a read
// or write costs a look-up and an edit local to its section.

namespace {

struct Line {
  std::string_view content;  // into the loaded bytes or the document's own texts
  std::string_view ending;   // "", "\r", "\n" or "\r\n"
};

// A section's keys are indexed when the first read or write goes to it (a
// document is used from one thread at a time); a section nobody asks for
// costs no index.
struct Section {
  std::vector<Line> lines;  // a section's header line first
  mutable bool indexed = false;
  mutable std::unordered_map<std::string, std::size_t> keys;  // folded key -> first key line
  mutable std::size_t lastKey = 0;  // the last key line, else the header

  void Index() const {
    if (indexed) return;
    indexed = true;
    keys.reserve(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const LineInfo info = Classify(lines[i].content);
      if (info.kind != LineKind::Key) continue;
      keys.emplace(Fold(info.name), i);
      lastKey = i;
    }
  }

  const Line* Find(std::string_view key) const {
    Index();
    const auto k = keys.find(Fold(key));
    return k == keys.end() ? nullptr : &lines[k->second];
  }
};

// Whether a line is a section header, and its name (cheaper than Classify).
bool IsHeader(std::string_view content, std::string_view* name) {
  std::size_t b = 0;
  while (b < content.size() && IsBlank(content[b])) ++b;
  if (b == content.size() || content[b] != '[') return false;
  *name = Classify(content).name;
  return true;
}

std::string_view EndingView(std::string_view ending) {
  if (ending == kCrLf) return kCrLf;
  if (ending == kCr) return kCr;
  if (ending == kLf) return kLf;
  return {};
}

}  // namespace

struct ProfileDocument::Impl {
  std::string base;
  std::string_view bom;
  std::deque<std::string> texts;  // contents of new and changed lines
  std::vector<Section> sections;  // [0]: the lines before the first header
  std::unordered_map<std::string, std::size_t> sectionIndex;  // folded name -> first section
  std::size_t size = 0;

  void Parse(std::string_view bytes) {
    base.assign(bytes);
    texts.clear();
    sections.clear();
    sectionIndex.clear();
    sections.emplace_back();
    size = base.size();
    const std::string_view all(base);
    bom = all.substr(0, BomLength(all));
    ForEachLine(all, [&](std::size_t s, std::size_t e, std::size_t end) {
      const Line line{all.substr(s, e - s), EndingView(all.substr(e, end - e))};
      std::string_view name;
      if (IsHeader(line.content, &name)) {
        sections.emplace_back();
        sectionIndex.emplace(Fold(name), sections.size() - 1);
      }
      sections.back().lines.push_back(line);
      return true;
    });
  }

  const Line* FindKey(std::string_view section, std::string_view key) const {
    const auto s = sectionIndex.find(Fold(section));
    if (s == sectionIndex.end()) return nullptr;
    return sections[s->second].Find(key);
  }

  Line* LastLine() {
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
      if (!it->lines.empty()) return &it->lines.back();
    }
    return nullptr;
  }

  std::string_view Own(std::string text) {
    texts.push_back(std::move(text));
    return texts.back();
  }

  void GiveLineEnd(Line& line) {
    if (line.ending.empty()) {
      line.ending = kCrLf;
      size += kCrLf.size();
    }
  }

  std::string Bytes() const {
    std::string out;
    out.reserve(size);
    out.append(bom);
    for (const Section& sec : sections) {
      for (const Line& line : sec.lines) out.append(line.content).append(line.ending);
    }
    return out;
  }

  void Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view tkey = Trim(key);
    // Texts that would not read back as the one section header or key line
    // they are written as take the plain path over the whole text.
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos || HasLineBreak(key) ||
        key.find('=') != std::string_view::npos || (!tkey.empty() && (tkey[0] == '[' || tkey[0] == ';')) ||
        HasLineBreak(value)) {
      Parse(WriteToBytes(Bytes(), section, key, value));
      return;
    }
    const std::string foldedKey = Fold(key);
    const auto s = sectionIndex.find(Fold(section));
    if (s != sectionIndex.end()) {
      Section& sec = sections[s->second];
      sec.Index();
      const auto k = sec.keys.find(foldedKey);
      if (k != sec.keys.end()) {
        Line& line = sec.lines[k->second];
        const std::size_t keep = Classify(line.content).equals + 1;
        std::string text;
        text.reserve(keep + value.size());
        text.append(line.content.substr(0, keep)).append(value);
        size += text.size();
        size -= line.content.size();
        line.content = Own(std::move(text));
        return;
      }
      GiveLineEnd(sec.lines[sec.lastKey]);
      std::string text;
      text.reserve(key.size() + 1 + value.size());
      text.append(key).append("=").append(value);
      size += text.size() + kCrLf.size();
      const std::size_t at = sec.lastKey + 1;
      sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{Own(std::move(text)), kCrLf});
      sec.keys.emplace(foldedKey, at);
      sec.lastKey = at;
      return;
    }
    if (Line* last = LastLine()) {
      GiveLineEnd(*last);
    } else if (!bom.empty()) {
      sections.front().lines.push_back(Line{{}, kCrLf});
      size += kCrLf.size();
    }
    Section sec;
    std::string header;
    header.append("[").append(section).append("]");
    std::string text;
    text.append(key).append("=").append(value);
    size += header.size() + text.size() + 2 * kCrLf.size();
    sec.lines.push_back(Line{Own(std::move(header)), kCrLf});
    sec.lines.push_back(Line{Own(std::move(text)), kCrLf});
    sec.indexed = true;
    sec.keys.emplace(foldedKey, 1);
    sec.lastKey = 1;
    sections.push_back(std::move(sec));
    sectionIndex.emplace(Fold(section), sections.size() - 1);
  }
};

ProfileDocument::ProfileDocument() : impl_(std::make_unique<Impl>()) { impl_->Parse({}); }
ProfileDocument::~ProfileDocument() = default;
ProfileDocument::ProfileDocument(ProfileDocument&&) noexcept = default;
ProfileDocument& ProfileDocument::operator=(ProfileDocument&&) noexcept = default;

bool ProfileDocument::Load(const std::string& file, FileError* error) {
  std::string bytes;
  if (!LoadExisting(file, bytes, error)) return false;
  impl_->Parse(bytes);
  return true;
}

void ProfileDocument::LoadBytes(std::string_view bytes) { impl_->Parse(bytes); }

std::size_t ProfileDocument::Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  std::string* out, std::size_t bufSize) const {
  const Line* line = impl_->FindKey(section, key);
  if (line == nullptr) return CopyCut(defaultValue, out, bufSize);
  return CopyCut(ValueOf(line->content, Classify(line->content).equals), out, bufSize);
}

std::string ProfileDocument::Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  std::size_t bufSize) const {
  std::string out;
  Read(section, key, defaultValue, &out, bufSize);
  return out;
}

void ProfileDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  impl_->Write(section, key, value);
}

std::string ProfileDocument::Bytes() const { return impl_->Bytes(); }

bool ProfileDocument::Save(const std::string& file, FileError* error, const AtomicWriteOptions& options) const {
  return WriteFileAtomic(file, impl_->Bytes(), error, options);
}

}  // namespace qen
