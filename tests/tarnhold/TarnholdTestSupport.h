#pragma once
// Helpers shared by Tarnhold's core and GUI tests: a game folder to work on
// and a PATH with a stand-in wine. They use no header of Tarnhold's, so the
// tests of every component can use them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace tarnhold::test {

// A copy of the repository's sample game in temp at "game/", and a program
// folder at "app/" (where Tarnhold.ini goes), both with the platform's
// trailing separator.
struct GameCopy {
  qen::test::TempDir temp;
  std::string game;  // with a trailing separator
  std::string app;   // with a trailing separator

  GameCopy() {
    const char sep = std::filesystem::path::preferred_separator;
    game = temp.File("game") + sep;
    app = temp.File("app") + sep;
    qen::test::CopyTree(qen::test::SampleGameDir(), game);
    temp.MakeDir("app");
  }
  std::string System(const std::string& name) const {
    return game + "System" + static_cast<char>(std::filesystem::path::preferred_separator) + name;
  }
  std::string Read(const std::string& relative) const { return temp.Read(relative); }
};

// Sets PATH for the life of the object, restoring the old value afterwards.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    Set(value.c_str());
  }
  ~ScopedPath() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  static void Set(const char* value) {
#ifdef _WIN32
    _putenv_s("PATH", value ? value : "");
#else
    if (value) {
      setenv("PATH", value, 1);
    } else {
      unsetenv("PATH");
    }
#endif
  }
  std::optional<std::string> old_;
};

// Sets (or, with nullopt, removes) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }
  std::string name_;
  std::optional<std::string> old_;
};

// Writes an executable script.
inline void WriteScript(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The batch file's 66 lines for a game folder in the server's form, as
// they must be written (CR LF after each line).
inline std::string ExpectedLoopBatch(const std::string& mode, const std::string& cdLine, const std::string& command) {
  std::string t;
  auto line = [&t](const std::string& l) { t += l + "\r\n"; };
  line("@echo off");
  line("set LOGNUM=000");
  line(cdLine);
  line("echo Starting " + mode + " Server...");
  line(":START");
  line(command);
  line(":COPYLOG");
  line("if exist " + mode + "Server%LOGNUM%.log goto INCREMENT");
  line(":COPYNOW");
  line("echo   Copying ucc.log to " + mode + "Server%LOGNUM%.log...");
  line("copy ucc.log " + mode + "Server%LOGNUM%.log /Y > NUL");
  line("echo Re-starting " + mode + " server...");
  line("goto :START");
  line(":INCREMENT");
  line("if %LOGNUM%==050 goto COPYNOW");
  const char* digits = "0123456789";
  for (int k = 49; k >= 0; --k) {
    const int n = k + 1;
    std::string a = {'0', digits[k / 10], digits[k % 10]};
    std::string b = {'0', digits[n / 10], digits[n % 10]};
    line("if %LOGNUM%==" + a + " set LOGNUM=" + b);
  }
  line("goto COPYLOG");
  return t;
}

// The Z: drive form of a folder, as Wine shows it.
inline std::string WineForm(std::string folder) {
  for (char& c : folder) {
    if (c == '/') c = '\\';
  }
  return "Z:" + folder;
}

}  // namespace tarnhold::test
