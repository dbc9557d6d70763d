/*
 * Converts text between single bytes and UTF-8 one character at a time, with the code point as the
 * step between. Towards UTF-8 a byte passes through ByteToCodePoint and AppendUtf8; the other way
 * DecodeAt reads a character and CodePointToByte looks up its byte. Measuring and cutting text use
 * DecodeAt too, so all of them agree on where a character starts and step over an invalid byte
 * singly.
 */
#include "Cp1252.h"

#include <cstdint>

namespace qen {
namespace {

// Code points of the bytes 0x80-0x9F; the five bytes without a character keep
// the C1 control of the same value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t ByteToCodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
  return b;
}

// The byte for a code point, or -1 when Windows-1252 has none.
int CodePointToByte(char32_t cp) {
  // 0x80-0x9F is left to the table search: U+0081 is found there and gives 0x81, but U+0080 is not
  // in the table and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == cp) return 0x80 + i;
  }
  return -1;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC: the top 4 bits, then two groups of 6.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one character at i. Returns its length in bytes (0 when the bytes
// at i are not valid UTF-8: then one byte is to be skipped).
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  // C0 and C1 could only start overlong forms, F5 and above only values past U+10FFFF, and 80-BF
  // are continuation bytes, so none may start a character.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // min refuses overlong forms: E0 82 80 decodes to 0x80, below 0x800. Surrogates are refused as
  // well.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
  // utf8 must not view out's own storage, since it is cleared before the input is read.
  out.clear();
  out.reserve(utf8.size());
  bool ok = true;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeAt(utf8, i, cp);
    // Each invalid byte gets its own '?', so a cut-off E2 82 gives two, while a valid character
    // without a byte gives one.
    if (len == 0) {
      out += '?';
      ok = false;
      ++i;
      continue;
    }
    const int b = CodePointToByte(cp);
    if (b < 0) {
      out += '?';
      ok = false;
    } else {
      out += static_cast<char>(b);
    }
    i += len;
  }
  return ok;
}

std::string Utf8ToCp1252Lossy(std::string_view utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);
  return out;
}

bool FitsCp1252(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeAt(utf8, i, cp);
    if (len == 0 || CodePointToByte(cp) < 0) return false;
    i += len;
  }
  return true;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) {
    char32_t cp = 0;
    const std::size_t len = DecodeAt(utf8, i, cp);
    i += len == 0 ? 1 : len;
  }
  return n;
}

std::string Utf8Left(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  // The cut falls between characters: "a€b" with n = 2 moves i from 0 to 1 to 4 and returns 4
  // bytes. Text shorter than n comes back whole, invalid bytes included.
  for (std::size_t count = 0; i < utf8.size() && count < n; ++count) {
    char32_t cp = 0;
    const std::size_t len = DecodeAt(utf8, i, cp);
    i += len == 0 ? 1 : len;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace qen
