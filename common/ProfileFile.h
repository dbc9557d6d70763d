#pragma once
// Profile (INI) file access with the semantics the game's own functions have.
// Everything here works on the file's bytes (Windows-1252): sections, keys and
// values are byte strings; callers convert from and to UTF-8.
//
// Reading: a value comes without surrounding blanks/tabs and without one pair of
// enclosing quote marks (double or single); a read into a buffer of n gives at
// most n - 1 characters; a missing file, section or key gives the default.
// Section and key names match without regard to case and surrounding blanks;
// the first matching section and key win.
// Writing: creates file, section and key as needed; replaces an existing value
// in place; keeps every other byte; a missing key goes after the last key line
// of its section, a missing section at the end of the file; new lines end CR LF.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "AtomicFile.h"

// <windows.h> makes WriteProfileString a macro (for its own function of that
// name, which writes win.ini); it must not rename ours. A file that needs
// both includes this header after <windows.h>.
#ifdef WriteProfileString
#undef WriteProfileString
#endif

namespace qen {

// Per-call API: each call works on the file by itself.
// Returns the number of characters put into *out (at most bufSize - 1).
std::size_t ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::string* out, std::size_t bufSize);
// Convenience: the text alone.
std::string ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufSize);
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value, FileError* error = nullptr);

// The per-call rules applied to a file's bytes held in memory: the bytes
// WriteProfileString would leave in the file, and what ReadProfileString would
// read from it.
std::string WriteProfileStringToBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                      std::string_view value);
std::size_t ReadProfileStringFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string* out, std::size_t bufSize);

// Batched document: load once, apply many reads and writes with exactly the
// per-call results, save once atomically.
class ProfileDocument {
 public:
  ProfileDocument();
  ~ProfileDocument();
  ProfileDocument(ProfileDocument&&) noexcept;
  ProfileDocument& operator=(ProfileDocument&&) noexcept;

  // A missing file loads as an empty document (Save then creates it).
  // False when the file exists but cannot be read.
  bool Load(const std::string& file, FileError* error = nullptr);
  void LoadBytes(std::string_view bytes);  // in-memory document

  std::size_t Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::string* out, std::size_t bufSize) const;
  std::string Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::size_t bufSize) const;
  // Always succeeds in memory; failures surface in Save.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;  // the document as it would be saved
  bool Save(const std::string& file, FileError* error = nullptr,
            const AtomicWriteOptions& options = {}) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qen
