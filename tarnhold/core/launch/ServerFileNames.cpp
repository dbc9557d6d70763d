/*
 * Judges whether a name for the server's profile or log would hit one of the game's own files.
 * GameOwnFileReason reduces the name to the form Windows opens and compares it with fixed names,
 * localisation files and extensions. ServerFileNameReason puts up to two forms of a name through
 * it and adds a rule for logs. An empty string means no objection, and the first reason found is
 * the one returned.
 */
#include "ServerFileNames.h"

#include <string_view>

#include "GameFileNames.h"

namespace tarnhold {
namespace {

constexpr const char* kNeverChanged = "; the game's own files are never changed";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The name Windows (and Wine) opens: "qen.ini." and "qen.ini " are qen.ini.
std::string AsOpened(const std::string& name) {
  // A name of dots and blanks only has no such position and becomes empty.
  const std::size_t end = name.find_last_not_of(". ");
  return Lower(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

// Letters are compared as they stand, so s must already be in lower case, as AsOpened leaves it.
bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char* Extension(FileKind kind) { return kind == FileKind::Profile ? ".ini" : ".log"; }

}  // namespace

std::string GameOwnFileReason(const std::string& name) {
  const std::string opened = AsOpened(name);
  const struct {
    const char* file;
    const char* what;
  } named[] = {
      {qen::kMainProfile, "the game's main profile "},
      {qen::kPlayerProfile, "the player's settings "},
      {qen::kDefaultBindings, "the game's default key bindings "},
      {qen::kServerTool, "the game's server tool "},
  };
  // The exact names come before the extensions, so a file that both would catch gets the more
  // precise reason.
  for (const auto& n : named) {
    if (opened == Lower(n.file)) return std::string("it names ") + n.what + n.file + kNeverChanged;
  }
  for (const char* base : qen::kLanguageFileNames) {
    for (const char* ext : qen::kLanguageExts) {
      if (opened == Lower(std::string(base) + ext)) {
        return std::string("it names the game's localisation file ") + base + ext + kNeverChanged;
      }
    }
  }
  const struct {
    const char* ext;
    const char* what;
  } kinds[] = {{".exe", "programs"}, {".dll", "program libraries"}, {".int", "localisation files"}};
  for (const auto& k : kinds) {
    if (EndsWith(opened, k.ext)) {
      return std::string("the extension ") + k.ext + " is that of the game's " + k.what + kNeverChanged;
    }
  }
  return {};
}

std::string ServerFileNameReason(FileKind kind, const std::string& fileName) {
  std::string reason = GameOwnFileReason(fileName);
  // "User" and "User.ini" typed as a profile's name both mean the player's file.
  const std::string opened = AsOpened(fileName);
  const std::string extension = Extension(kind);
  if (reason.empty() && EndsWith(opened, extension)) {
    // "game.exe.ini" has a harmless ending as it stands, but without the extension it is
    // "game.exe", which is refused as a program.
    reason = GameOwnFileReason(opened.substr(0, opened.size() - extension.size()));
  }
  // A loaded name may come without it, and the server may add it.
  if (reason.empty() && !EndsWith(opened, extension)) reason = GameOwnFileReason(opened + extension);
  // A name such as "notes.txt" is refused here for a log, but not for a profile.
  if (reason.empty() && kind == FileKind::Log && !EndsWith(opened, ".log")) {
    reason = "it does not end in .log, and the server would write its log over that file";
  }
  return reason;
}

}  // namespace tarnhold
