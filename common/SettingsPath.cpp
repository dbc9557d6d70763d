#include "SettingsPath.h"

#include "Cp1252.h"

namespace qen {

namespace {

bool StoredAsItIs(std::string_view path) {
  if (path.substr(0, kSettingsPathMarker.size()) == kSettingsPathMarker) return false;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '"' || u == 0x7F) return false;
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
  std::string out(kSettingsPathMarker);
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F && c != '%' && c != '"') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::string PathFromSettings(std::string_view stored) {
  if (stored.substr(0, kSettingsPathMarker.size()) != kSettingsPathMarker) return std::string(stored);
  std::string out;
  for (std::size_t i = kSettingsPathMarker.size(); i < stored.size(); ++i) {
    const int hi = stored[i] == '%' && i + 2 < stored.size() ? HexValue(stored[i + 1]) : -1;
    const int lo = hi >= 0 ? HexValue(stored[i + 2]) : -1;
    if (lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += stored[i];  // a stray '%' stands for itself
    }
  }
  return out;
}

}  // namespace qen
