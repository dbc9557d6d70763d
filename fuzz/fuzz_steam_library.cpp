// Steam's library list (libraryfolders.vdf) and app manifests
// (appmanifest_<id>.acf), as the folder dialog reads them.
//  - Any bytes (nested or unterminated braces and quotes, escapes, NULs, a
//    piece repeated into a file of megabytes): reading ends, and every
//    library path and app name it gives is a string the text holds, quoted
//    (escapes read) or bare.
//  - A list written as Steam writes it, current or older form, with any
//    library paths (escaped in assorted ways, comments and other keys
//    between): the paths read back exactly and in order; a manifest's name
//    likewise, whatever nested blocks hold.
//  - Through the files in a scratch home: the places found are exactly the
//    libraries the list names that exist, each once, in order, with their
//    Proton prefixes named after their manifests; from a list of any bytes,
//    only folders below a library the list names.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "GamePlaces.h"
#include "VornaFixture.h"

using qen::fuzz::Check;
namespace fs = std::filesystem;

namespace {

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool Brace(char c) { return c == '{' || c == '}'; }

// True when the quoted string that opens at text[open] reads as want: a
// backslash takes the next character (n and t for a line feed and a tab),
// the string ends at an unescaped quote mark or at the end of the text.
bool QuotedReadsAs(const std::string& text, std::size_t open, const std::string& want) {
  std::size_t i = open + 1, k = 0;
  while (i < text.size() && text[i] != '"') {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      c = text[++i];
      c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    if (k >= want.size() || want[k] != c) return false;
    ++k, ++i;
  }
  return k == want.size();
}

// True when the text names s: as a quoted string, or as a bare word between
// blanks, braces or a closing quote mark.
bool Named(const std::string& text, const std::string& s) {
  for (std::size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1))
    if (QuotedReadsAs(text, q, s)) return true;
  if (s.empty() || s[0] == '"' || std::any_of(s.begin(), s.end(), [](char c) { return Space(c) || Brace(c); }))
    return false;
  for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) {
    const std::size_t end = at + s.size();
    const bool before = at == 0 || Space(text[at - 1]) || Brace(text[at - 1]) || text[at - 1] == '"';
    const bool after = end == text.size() || Space(text[end]) || Brace(text[end]);
    if (before && after) return true;
  }
  return false;
}

void CheckNamed(const std::string& text, std::size_t checks) {
  const std::vector<std::string> paths = qen::SteamLibraryPaths(text);
  // A key and a value take at least three bytes ("0 a", 0"a").
  Check(paths.size() <= text.size() / 3 + 1, "more library paths than the text can hold");
  const std::set<std::string> distinct(paths.begin(), paths.end());
  for (const std::string& p : distinct) {
    if (checks-- == 0) break;
    Check(Named(text, p), "a library path the text does not name", p);
  }
  const std::string name = qen::SteamAppName(text);
  Check(name.empty() || Named(text, name), "an app name the text does not name", name);
}

// ---- Writing lists and manifests as Steam does, in assorted ways ----------

class Writer {
 public:
  explicit Writer(std::uint32_t seed) : seed_(seed | 1) {}

  std::string Blank(bool needed) {
    switch (Pick(needed ? 5 : 6)) {
      case 0: return "\n\t";
      case 1: return "\t\t";
      case 2: return " ";
      case 3: return "\r\n";
      case 4: return "\n// " + std::to_string(seed_) + " a comment { \"\n";
      default: return "";
    }
  }

  // A quoted string, escaped as Steam does and in the other ways a reader
  // must take.
  std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '\\' || c == '"') {
        out += '\\';
      } else if ((c == '\n' || c == '\t') && Pick(2)) {
        out += c == '\n' ? "\\n" : "\\t";
        continue;
      } else if (c != 'n' && c != 't' && Pick(8) == 0) {
        out += '\\';  // a needless escape
      }
      out += c;
    }
    return out + '"';
  }

  // A key or value of letters and digits, at times without quote marks.
  std::string Word(const std::string& s) { return Pick(3) == 0 ? s + Blank(true) : Quoted(s) + Blank(false); }

  std::string Pair(const std::string& key, const std::string& value) { return Word(key) + Quoted(value) + Blank(false); }

  std::string Open(const std::string& key) { return Word(key) + "{" + Blank(false); }
  std::string Close() { return "}" + Blank(false); }

  // The list in its current form (a block per library) or the older one.
  std::string LibraryList(const std::vector<std::string>& paths, const std::string& junk) {
    std::string out = Blank(false);
    if (Pick(2)) {
      out += Open("libraryfolders") + Pair("contentstatsid", "-4611686018427387904");
      for (std::size_t i = 0; i < paths.size(); ++i) {
        out += Open(std::to_string(i)) + Pair(Pick(2) ? "path" : "Path", paths[i]) + Pair("label", junk) +
               Pair("contentid", "123") + Open("apps") + Pair("228980", "29315") + Pair("path", junk) + Close() +
               Close();
      }
    } else {
      out += Open("LibraryFolders") + Pair("TimeNextStatsReport", "1700000000") + Pair("ContentStatsID", "-42");
      for (std::size_t i = 0; i < paths.size(); ++i) out += Pair(std::to_string(i + 1), paths[i]);
      out += Pair("label", junk);
    }
    return out + Close();
  }

  std::string Manifest(const std::string& name, const std::string& junk) {
    std::string out = Blank(false) + Open("AppState") + Pair("appid", "100") + Pair("Universe", "1");
    const std::string user = Open("UserConfig") + Pair("name", junk) + Pair("language", "english") + Close();
    if (Pick(2)) out += user;
    out += Pair(Pick(2) ? "name" : "Name", name) + Pair("StateFlags", "4");
    if (Pick(2)) out += user;
    return out + Close();
  }

 private:
  unsigned Pick(unsigned n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 16) % n;
  }
  std::uint32_t seed_;
};

void CheckRoundTrip(FuzzedDataProvider& in) {
  Writer w(in.ConsumeIntegral<std::uint32_t>());
  const std::string junk = in.ConsumeRandomLengthString(64);
  std::vector<std::string> paths;
  while (paths.size() < 8 && in.remaining_bytes() > 0) paths.push_back(in.ConsumeRandomLengthString(300));
  const std::string list = w.LibraryList(paths, junk);
  const std::vector<std::string> read = qen::SteamLibraryPaths(list);
  Check(read == paths, "a written library list does not read back", list);
  const std::string name = paths.empty() ? junk : paths[0];
  const std::string manifest = w.Manifest(name, junk);
  Check(qen::SteamAppName(manifest) == name, "a written manifest's name does not read back", manifest);
}

// ---- Through the files ------------------------------------------------------

struct SteamHome {
  std::string root = qen::fuzz::ScratchFolder() + "steam/";
  std::string home = root + "home";
  std::string client = home + "/.steam/steam";
  std::string lib[4] = {root + "lib0", root + "lib1", root + "lib2", root + "lib3"};
  SteamHome() {
    fs::create_directories(client + "/steamapps/common");
    fs::create_directories(lib[0] + "/steamapps/common");
    fs::create_directories(lib[1] + "/steamapps/common");
    for (const char* app : {"100", "200", "shadercache"})
      fs::create_directories(lib[1] + "/steamapps/compatdata/" + app + "/pfx/drive_c");
    fs::create_directories(lib[1] + "/steamapps/compatdata/300");  // no prefix made yet
    fs::create_directories(lib[3]);                               // not a library
    fs::create_directories(root + "lib9");                        // nor this one
  }
  std::string List() const { return client + "/steamapps/libraryfolders.vdf"; }
  std::string Manifest() const { return lib[1] + "/steamapps/appmanifest_100.acf"; }
};

SteamHome& Home() {
  static SteamHome* h = new SteamHome();
  return *h;
}

std::vector<qen::GamePlace> Find() { return qen::FindGamePlaces({Home().home, "", ""}); }

// The places from a list naming the scratch libraries.
void CheckFiles(FuzzedDataProvider& in) {
  SteamHome& h = Home();
  Writer w(in.ConsumeIntegral<std::uint32_t>());
  const std::string appName = in.ConsumeRandomLengthString(100);
  const std::string junk = in.ConsumeRandomLengthString(100);
  std::vector<std::string> named;
  std::vector<int> libs;  // the scratch library each names, -1 for none
  while (named.size() < 8 && in.remaining_bytes() > 0) {
    const int n = in.ConsumeIntegralInRange(0, 3);
    switch (in.ConsumeIntegralInRange(0, 6)) {
      case 0: named.push_back(h.lib[n]); libs.push_back(n); break;
      case 1: named.push_back(h.lib[n] + "/"); libs.push_back(n); break;
      case 2: named.push_back(h.root + "./" + "lib" + std::to_string(n)); libs.push_back(n); break;
      case 3: named.push_back(h.root + "lib9/../lib" + std::to_string(n)); libs.push_back(n); break;
      case 4: named.push_back("lib" + std::to_string(n)); libs.push_back(-1); break;  // not absolute
      case 5: named.push_back(h.client); libs.push_back(-1); break;                    // seen already
      default: named.push_back(junk); libs.push_back(-1); break;
    }
  }
  qen::fuzz::WriteBytes(h.List(), w.LibraryList(named, junk));
  qen::fuzz::WriteBytes(h.Manifest(), w.Manifest(appName, junk));

  std::vector<std::string> want = {h.client + "/steamapps/common"};
  std::vector<std::string> wantNames;
  bool seen[4] = {};
  for (int n : libs) {
    // lib2 is missing, lib3 has no steamapps: neither gives a place.
    if (n < 0 || seen[n]) continue;
    seen[n] = true;
    if (n == 0 || n == 1) want.push_back(h.lib[n] + "/steamapps/common");
    if (n != 1) continue;
    std::vector<std::pair<std::string, std::string>> prefixes = {
        {"Proton prefix of " + (appName.empty() ? "Steam app 100" : appName) + " (drive C:)",
         h.lib[1] + "/steamapps/compatdata/100/pfx/drive_c"},
        {"Proton prefix of Steam app 200 (drive C:)", h.lib[1] + "/steamapps/compatdata/200/pfx/drive_c"}};
    std::sort(prefixes.begin(), prefixes.end());
    for (const auto& [name, folder] : prefixes) {
      want.push_back(folder);
      wantNames.push_back(name);
    }
  }
  std::vector<std::string> got, gotNames;
  for (const qen::GamePlace& p : Find()) {
    got.push_back(p.folder);
    if (p.name.rfind("Proton", 0) == 0) gotNames.push_back(p.name);
  }
  std::string detail;
  for (const std::string& f : got) detail += f + " | ";
  Check(got == want, "the places are not the libraries the list names", detail);
  Check(gotNames == wantNames, "a Proton prefix is not named after its manifest", detail);
}

// The places from a list and a manifest of any bytes: folders below the
// client or a library the list names only.
void CheckFilesArbitrary(const std::string& list, const std::string& manifest) {
  SteamHome& h = Home();
  qen::fuzz::WriteBytes(h.List(), list);
  qen::fuzz::WriteBytes(h.Manifest(), manifest);
  std::vector<std::string> libraries = {h.client};
  for (const std::string& p : qen::SteamLibraryPaths(list)) {
    std::string s = fs::path(p).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    libraries.push_back(s);
  }
  for (const qen::GamePlace& p : Find()) {
    // A NUL would end the path where the system reads it: another folder.
    Check(p.folder.find('\0') == std::string::npos, "a place whose folder holds a NUL", p.folder);
    bool below = false;
    for (const std::string& l : libraries) {
      if (p.folder == l + "/steamapps/common") below = true;
      const std::string compat = l + "/steamapps/compatdata/";
      if (p.folder.compare(0, compat.size(), compat) == 0 && p.folder.size() > compat.size()) {
        const std::string rest = p.folder.substr(compat.size());
        const std::size_t slash = rest.find('/');
        below = below || (slash != std::string::npos && slash > 0 && rest.substr(slash) == "/pfx/drive_c" &&
                          std::all_of(rest.begin(), rest.begin() + slash, [](char c) { return c >= '0' && c <= '9'; }));
      }
    }
    Check(below, "a place not below a library the list names", p.folder);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegral<std::uint8_t>() % 6) {
    case 0:
    case 1:  // a file of any bytes
      CheckNamed(in.ConsumeRemainingBytesAsString(), 256);
      break;
    case 2: {  // a piece repeated, up to some megabytes
      const std::string head = in.ConsumeRandomLengthString(256);
      const std::string piece = in.ConsumeRandomLengthString(256);
      const std::size_t count = std::min<std::size_t>(in.ConsumeIntegral<std::uint32_t>() % 1000000,
                                                      (4u << 20) / std::max<std::size_t>(piece.size(), 1));
      std::string text = head;
      text.reserve(head.size() + piece.size() * count + in.remaining_bytes());
      for (std::size_t i = 0; i < count; ++i) text += piece;
      text += in.ConsumeRemainingBytesAsString();
      CheckNamed(std::string(text), 16);
      break;
    }
    case 3:
      CheckRoundTrip(in);
      break;
    case 4:
      CheckFiles(in);
      break;
    default: {
      const std::string manifest = in.ConsumeRandomLengthString(200);
      CheckFilesArbitrary(in.ConsumeRemainingBytesAsString(), manifest);
      break;
    }
  }
  return 0;
}
