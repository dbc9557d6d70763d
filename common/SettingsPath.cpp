#include "SettingsPath.h"

#include <algorithm>

#include "Cp1252.h"

namespace qen {

namespace {

bool IsAsciiControl(unsigned char u) { return u < 0x20 || u == 0x7F; }

bool StoredAsItIs(std::string_view path) {
  if (path.substr(0, kSettingsPathMarker.size()) == kSettingsPathMarker) return false;
  for (char c : path) {
    if (IsAsciiControl(static_cast<unsigned char>(c)) || c == '"') return false;
  }
  return FitsCp1252(path);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PathForSettings(std::string_view path) {
  if (StoredAsItIs(path)) return std::string(path);
  static const char kHex[] = "0123456789ABCDEF";
  std::string bytes(kSettingsPathMarker);
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    // A control character would end the line or the text, a '"' the quoted
    // field; '%' starts an escape.
    if (IsAsciiControl(u) || c == '%' || c == '"') {
      bytes += '%';
      bytes += kHex[u >> 4];
      bytes += kHex[u & 0xF];
    } else {
      bytes += c;
    }
  }
  // The writers turn this text into Windows-1252, which gives back exactly
  // these bytes.
  return Cp1252ToUtf8(bytes);
}

namespace {

// The path a stored form spells, NULs and all.
std::string Decoded(std::string_view stored) {
  if (stored.substr(0, kSettingsPathMarker.size()) != kSettingsPathMarker) return std::string(stored);
  // The bytes of the file; a text that did not come from one (a character
  // without a Windows-1252 byte) is taken as the bytes it already is.
  std::string bytes;
  if (!Utf8ToCp1252(stored, bytes)) bytes = std::string(stored);
  std::string out;
  for (std::size_t i = kSettingsPathMarker.size(); i < bytes.size(); ++i) {
    const int hi = bytes[i] == '%' && i + 2 < bytes.size() ? HexValue(bytes[i + 1]) : -1;
    const int lo = hi >= 0 ? HexValue(bytes[i + 2]) : -1;
    if (lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += bytes[i];  // a stray '%' stands for itself
    }
  }
  return out;
}

}  // namespace

std::string PathFromSettings(std::string_view stored) {
  // No name holds a NUL, and every file system call would end the path
  // there: a damaged file's NUL, as it is or as %00, ends the path.
  std::string path = Decoded(stored);
  path.resize(std::min(path.size(), path.find('\0')));
  return path;
}

std::size_t StoredPathLength(std::string_view path) { return Utf8Length(PathForSettings(path)); }

}  // namespace qen
