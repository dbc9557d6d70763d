/*
 * Finds the code page in which a new console reads a batch file, and encodes text for a given one.
 * On Windows the system is asked; elsewhere ConsoleCodePage passes the locale variables to
 * WineOemCodePage, which picks one locale, has WineLocaleName rewrite it in Windows form and looks
 * that up in a table. EncodeInCodePage takes the code page as an argument and does not look it up
 * itself. It sets its output only when the whole text can be represented, so no letter is replaced
 * silently.
 */
#include "ConsoleCodePage.h"

#include <cctype>
#include <string_view>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>

#include "Environment.h"
#endif

namespace tarnhold {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The script Wine writes for a POSIX locale modifier; empty for one it
// ignores ("euro" among them).
std::string_view ScriptOfModifier(std::string_view modifier) {
  static constexpr std::pair<std::string_view, std::string_view> kScripts[] = {
      {"arabic", "Arab"},     {"chakma", "Cakm"}, {"cherokee", "Cher"}, {"cyrillic", "Cyrl"},
      {"devanagari", "Deva"}, {"gurmukhi", "Guru"}, {"javanese", "Java"}, {"latin", "Latn"},
      {"mongolian", "Mong"},  {"syriac", "Syrc"}, {"tifinagh", "Tfng"}, {"tibetan", "Tibt"},
      {"vai", "Vaii"},        {"yi", "Yiii"}};
  for (const auto& [name, script] : kScripts) {
    if (name == modifier) return script;
  }
  return {};
}

#ifndef _WIN32
bool EncodeWithTable(std::u32string_view text, unsigned codePage, std::string* bytes) {
  std::string out;
  const char16_t* upper = codePage == kUtf8CodePage ? nullptr : detail::UpperHalf(codePage);
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // ASCII is written without a table, so plain text succeeds even in a code page UpperHalf does
    // not know; any other character then fails the whole call.
    if (upper == nullptr) return false;
    int byte = -1;
    for (int i = 0; i < 128 && byte < 0; ++i) {
      if (upper[i] == c) byte = 0x80 + i;
    }
    if (byte < 0) return false;
    out += static_cast<char>(byte);
  }
  *bytes = std::move(out);
  return true;
}
#endif

// The code points of UTF-8 text; false when it is not valid UTF-8.
bool DecodeUtf8(std::string_view utf8, std::u32string* out) {
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The leading one bits give the length: 0xC3 is 110 00011, so two bytes. A continuation byte
    // in this place matches no case and gives 0, which ends the decoding.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) return false;
    // The mask keeps the lead byte's share of the value: for C3 A9 it is 0x1F, leaving 3, and the
    // loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a character written in more bytes than it needs (C0 AF would give 0x2F, below the
    // 0x80 required of two bytes), values beyond Unicode, and surrogates.
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out->push_back(c);
    i += length;
  }
  return true;
}

}  // namespace

namespace detail {

const char16_t* UpperHalf(unsigned codePage) {
  for (std::size_t i = 0; i < kSingleByteCodePageCount; ++i) {
    if (kSingleByteCodePages[i].codePage == codePage) return kSingleByteCodePages[i].upper;
  }
  return nullptr;
}

}  // namespace detail

std::string WineLocaleName(const std::string& posixLocale) {
  // "sr_RS.UTF-8@latin" is cut into "sr", "RS" and "latin" and put together as "sr-Latn-RS", the
  // script before the territory.
  const std::size_t first = posixLocale.find_first_of("_.@");
  if (first == std::string::npos) return posixLocale;
  std::string language = posixLocale.substr(0, first);
  std::string territory;
  std::string modifier;
  std::size_t at = first;
  if (posixLocale[at] == '_') {
    const std::size_t end = posixLocale.find_first_of(".@", at + 1);
    territory = posixLocale.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    // This is npos when nothing follows the territory, so the lines below test at before they
    // index with it.
    at = end;
  }
  // The code set says nothing of the locale.
  if (at != std::string::npos && posixLocale[at] == '.') at = posixLocale.find('@', at);
  if (at != std::string::npos) modifier = posixLocale.substr(at + 1);

  std::string name = language;
  std::string after;
  if (const std::string_view script = ScriptOfModifier(modifier); !script.empty()) {
    name += "-" + std::string(script);
  } else if (modifier == "saaho") {
    // This modifier replaces the language, so "aa_ER@saaho" gives "ssy-ER", while valencia goes
    // after the territory, as in "ca-ES-valencia".
    name = "ssy";
  } else if (modifier == "valencia") {
    after = "-valencia";
  }
  if (!territory.empty()) name += "-" + territory;
  return name + after;
}

unsigned OemCodePageOfLocale(const std::string& windowsLocale) {
  for (std::size_t i = 0; i < detail::kWineLocaleCodePageCount; ++i) {
    std::string_view names = detail::kWineLocaleCodePages[i].names;
    // A name is taken only up to a blank, so a last name without one would never be compared.
    for (std::size_t start = 0, end; (end = names.find(' ', start)) != std::string_view::npos; start = end + 1) {
      if (SameNoCase(names.substr(start, end - start), windowsLocale)) return detail::kWineLocaleCodePages[i].codePage;
    }
  }
  return 437;
}

unsigned WineOemCodePage(const std::string& lcAll, const std::string& lcCtype, const std::string& lang,
                         bool localeUsable) {
  // LC_ALL names the LC_CTYPE locale when the C library takes it, and is
  // what Wine falls back to when it does not.
  std::string locale = "C";
  if (!lcAll.empty()) {
    locale = lcAll;
  } else if (localeUsable) {
    // Reached only for a usable environment without LC_ALL; in an unusable one "C" stands even
    // when LANG is set.
    if (!lcCtype.empty()) {
      locale = lcCtype;
    } else if (!lang.empty()) {
      locale = lang;
    }
  }
  return OemCodePageOfLocale(WineLocaleName(locale));
}

unsigned ConsoleCodePage() {
#ifdef _WIN32
  return GetOEMCP();
#else
  // Whether setlocale(LC_ALL, "") would succeed, without changing this
  // process's locale.
  const locale_t all = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (all != static_cast<locale_t>(0)) freelocale(all);
  return WineOemCodePage(qen::Env("LC_ALL"), qen::Env("LC_CTYPE"), qen::Env("LANG"), all != static_cast<locale_t>(0));
#endif
}

bool WineNamesFilesInUtf8() {
#ifdef _WIN32
  return true;
#else
  const locale_t ctype = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (ctype == static_cast<locale_t>(0)) return false;
  // Copied into a string because the text belongs to the locale freed next.
  const std::string codeset = nl_langinfo_l(CODESET, ctype);
  freelocale(ctype);
  return codeset == "UTF-8";
#endif
}

bool EncodeInCodePage(const std::string& utf8, unsigned codePage, std::string* bytes) {
  std::u32string text;
  // Run for its check even where the decoded text is not used, so malformed input is refused on
  // the UTF-8 and Windows paths too.
  if (!DecodeUtf8(utf8, &text)) return false;
  if (codePage == kUtf8CodePage) {
    *bytes = utf8;
    return true;
  }
#ifdef _WIN32
  // MultiByteToWideChar reports an error for a length of zero.
  if (utf8.empty()) {
    bytes->clear();
    return true;
  }
  const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                             nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      wideLength);
  BOOL usedDefault = FALSE;
  // Without WC_NO_BEST_FIT_CHARS Windows could put in a similar letter and leave usedDefault
  // unset. This call only measures; the one below writes. UTF-8, for which Windows does not accept
  // the usedDefault argument, has already returned.
  const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr,
                                         &usedDefault);
  if (length <= 0 || usedDefault) return false;
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, out.data(), length, nullptr,
                      &usedDefault);
  if (usedDefault) return false;
  *bytes = std::move(out);
  return true;
#else
  return EncodeWithTable(text, codePage, bytes);
#endif
}

}  // namespace tarnhold
