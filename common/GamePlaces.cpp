#include "GamePlaces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "AtomicFile.h"
#include "Environment.h"
#include "FsPath.h"
#include "GameFileNames.h"
#include "GamePaths.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qen {
namespace {

// One token of Valve's key-value text: a quoted or bare string, or a brace.
struct VdfToken {
  enum Kind { String, Open, Close, End } kind;
  std::string text;
};

class VdfReader {
 public:
  explicit VdfReader(const std::string& text) : t_(text) {}

  VdfToken Next() {
    for (;;) {
      while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
      if (i_ + 1 < t_.size() && t_[i_] == '/' && t_[i_ + 1] == '/') {
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
        continue;
      }
      break;
    }
    if (i_ >= t_.size()) return {VdfToken::End, {}};
    const char c = t_[i_];
    if (c == '{') return ++i_, VdfToken{VdfToken::Open, {}};
    if (c == '}') return ++i_, VdfToken{VdfToken::Close, {}};
    std::string s;
    if (c == '"') {
      ++i_;
      while (i_ < t_.size() && t_[i_] != '"') {
        if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
          const char e = t_[++i_];
          s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          s += t_[i_];
        }
        ++i_;
      }
      ++i_;  // the closing quote
    } else {
      while (i_ < t_.size() && !std::isspace(static_cast<unsigned char>(t_[i_])) && t_[i_] != '{' && t_[i_] != '}')
        s += t_[i_++];
    }
    return {VdfToken::String, s};
  }

 private:
  const std::string& t_;
  std::size_t i_ = 0;
};

// Calls visit(depth, key, value) for every key with a string value; depth 1
// is inside the outermost block.
template <typename Visit>
void WalkVdf(const std::string& text, Visit visit) {
  VdfReader r(text);
  int depth = 0;
  for (;;) {
    VdfToken key = r.Next();
    if (key.kind == VdfToken::End) return;
    if (key.kind == VdfToken::Open) {
      ++depth;
      continue;
    }
    if (key.kind == VdfToken::Close) {
      if (--depth < 0) return;
      continue;
    }
    const VdfToken value = r.Next();
    if (value.kind == VdfToken::End) return;
    if (value.kind == VdfToken::Open) {
      ++depth;
    } else if (value.kind == VdfToken::Close) {
      if (--depth < 0) return;
    } else {
      visit(depth, key.text, value.text);
    }
  }
}

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadableFolder(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_directory(p, ec)) return false;
#ifndef _WIN32
  return access(p.c_str(), R_OK | X_OK) == 0;
#else
  return true;
#endif
}

std::string Text(const fs::path& p) { return detail::FromFsPath(p.lexically_normal()); }

std::string WithoutTrailingSeparator(std::string s) {
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

class Finder {
 public:
  explicit Finder(const GamePlaceSources& s) : s_(s) {
    home_ = WithoutTrailingSeparator(s.home);
  }

  std::vector<GamePlace> Run() {
    if (!s_.winePrefix.empty() && detail::ToFsPath(s_.winePrefix).is_absolute())
      AddPrefix(detail::ToFsPath(s_.winePrefix), "Wine prefix " + Short(s_.winePrefix));
    if (!home_.empty()) {
      const fs::path home = detail::ToFsPath(home_);
      AddPrefix(home / ".wine", "Wine prefix ~/.wine");
      for (const fs::path& prefix : FoldersIn(home, ".wine-")) AddPrefix(prefix, "Wine prefix " + Short(Text(prefix)));
      for (const fs::path& game : FoldersIn(home / "Games", "")) {
        if (HoldsQuendral(Text(game)))
          Add(game, "Quendral " + Short(Text(game)));
        else
          AddPrefix(game, "Wine prefix " + Short(Text(game)));
      }
    }
    for (const auto& [bottles, label] : BottlesFolders()) {
      for (const fs::path& bottle : FoldersIn(bottles, ""))
        AddPrefix(bottle, label + " " + detail::FromFsPath(bottle.filename()));
    }
    for (const fs::path& root : SteamRoots()) {
      AddLibrary(root);
      for (const char* file : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
        std::string vdf;
        if (!ReadWholeFile(Text(root / file), vdf)) continue;
        for (const std::string& library : SteamLibraryPaths(vdf)) {
          const fs::path p = detail::ToFsPath(library);
          if (p.is_absolute()) AddLibrary(p);
        }
      }
    }
    return places_;
  }

 private:
  std::vector<fs::path> SteamRoots() const {
    std::vector<fs::path> roots;
    const fs::path dataHome = detail::ToFsPath(s_.xdgDataHome).is_absolute()
                                  ? detail::ToFsPath(s_.xdgDataHome)
                                  : detail::ToFsPath(home_) / ".local" / "share";
    if (!home_.empty() || detail::ToFsPath(s_.xdgDataHome).is_absolute()) roots.push_back(dataHome / "Steam");
    if (!home_.empty()) {
      const fs::path h = detail::ToFsPath(home_);
      roots.push_back(h / ".steam" / "steam");
      roots.push_back(h / ".steam" / "root");
      roots.push_back(h / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam");
    }
    return roots;
  }

  // The folders in folder whose names start with prefix, by name; none
  // when it cannot be read.
  static std::vector<fs::path> FoldersIn(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    if (!ReadableFolder(folder)) return found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const std::string name = detail::FromFsPath(it->path().filename());
      if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 && ReadableFolder(it->path()))
        found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // Where Bottles keeps its bottles, with the label of each.
  std::vector<std::pair<fs::path, std::string>> BottlesFolders() const {
    std::vector<std::pair<fs::path, std::string>> folders;
    const bool dataHomeSet = detail::ToFsPath(s_.xdgDataHome).is_absolute();
    if (dataHomeSet)
      folders.emplace_back(detail::ToFsPath(s_.xdgDataHome) / "bottles" / "bottles", "Bottles bottle");
    else if (!home_.empty())
      folders.emplace_back(detail::ToFsPath(home_) / ".local" / "share" / "bottles" / "bottles", "Bottles bottle");
    if (!home_.empty())
      folders.emplace_back(detail::ToFsPath(home_) / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles" /
                               "bottles",
                           "Bottles (Flatpak) bottle");
    return folders;
  }

  // "~/..." for a folder below the home folder.
  std::string Short(const std::string& path) const {
    const std::string p = WithoutTrailingSeparator(path);
    if (!home_.empty() && p.size() > home_.size() && p.compare(0, home_.size(), home_) == 0 && p[home_.size()] == '/')
      return "~" + p.substr(home_.size());
    return p;
  }

  // True when the folder is new (compared by its real path).
  bool FirstTime(const fs::path& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec) real = folder.lexically_normal();
    const std::string key = Text(real);
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return false;
    seen_.push_back(key);
    return true;
  }

  void Add(const fs::path& folder, const std::string& name) {
    if (!ReadableFolder(folder) || !FirstTime(folder)) return;
    places_.push_back({name, WithoutTrailingSeparator(Text(folder))});
  }

  void AddPrefix(const fs::path& prefix, const std::string& name) { Add(prefix / "drive_c", name + " (drive C:)"); }

  void AddLibrary(const fs::path& library) {
    if (!ReadableFolder(library) || !FirstTime(library)) return;
    const fs::path steamapps = library / "steamapps";
    Add(steamapps / "common", "Steam library " + Short(Text(library)) + " (steamapps/common)");
    // Proton's prefixes, one per game, named after the game where its
    // manifest says so.
    std::vector<std::pair<std::string, fs::path>> prefixes;
    std::error_code ec;
    for (auto it = fs::directory_iterator(steamapps / "compatdata", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string id = detail::FromFsPath(it->path().filename());
      const fs::path driveC = it->path() / "pfx" / "drive_c";
      if (!IsNumber(id) || !ReadableFolder(driveC)) continue;
      std::string acf, game;
      if (ReadWholeFile(Text(steamapps / ("appmanifest_" + id + ".acf")), acf)) game = SteamAppName(acf);
      const std::string name = game.empty() ? "Proton prefix of Steam app " + id : "Proton prefix of " + game;
      prefixes.emplace_back(name + " (drive C:)", driveC);
    }
    std::sort(prefixes.begin(), prefixes.end());
    for (const auto& [name, driveC] : prefixes) Add(driveC, name);
  }

  const GamePlaceSources& s_;
  std::string home_;
  std::vector<std::string> seen_;
  std::vector<GamePlace> places_;
};

}  // namespace

GamePlaceSources GamePlaceSources::FromProcess() {
  return {Env("HOME"), Env("WINEPREFIX"), Env("XDG_DATA_HOME")};
}

std::vector<GamePlace> FindGamePlaces(const GamePlaceSources& sources) { return Finder(sources).Run(); }

bool HoldsQuendral(const std::string& folder) {
  return FileExists(ResolveNoCase(WithTrailingSeparator(folder), {"System", kMainProfile}));
}

std::vector<std::string> SteamLibraryPaths(const std::string& vdf) {
  std::vector<std::string> paths;
  WalkVdf(vdf, [&](int depth, const std::string& key, const std::string& value) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if ((depth == 2 && k == "path") || (depth == 1 && IsNumber(key))) paths.push_back(value);
  });
  return paths;
}

std::string SteamAppName(const std::string& acf) {
  std::string name;
  WalkVdf(acf, [&](int depth, const std::string& key, const std::string& value) {
    if (depth == 1 && name.empty() && (key == "name" || key == "Name")) name = value;
  });
  return name;
}

}  // namespace qen
