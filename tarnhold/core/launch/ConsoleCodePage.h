#pragma once
// The code page the command interpreter reads the restart loop's batch file
// in: the console's. A new console starts in the system's OEM code page; Wine
// takes that from the locale it runs in (437 for en-US and the C locale, 850
// for de-DE, 866 for ru-RU ...). Written in any other code page, a letter
// outside ASCII in the game folder's name reaches the interpreter as another
// letter, and the loop works in a folder that does not exist.
#include <cstddef>
#include <string>

namespace tarnhold {

inline constexpr unsigned kUtf8CodePage = 65001;

// The code page a batch file started now would be read in: on Windows the
// system's OEM code page, elsewhere the one Wine takes from this process's
// locale environment (LC_ALL, LC_CTYPE, LANG).
unsigned ConsoleCodePage();

// Wine's OEM code page for a locale environment: the values of LC_ALL,
// LC_CTYPE and LANG (empty when unset), and whether the C library accepts
// the locales they name (setlocale(LC_ALL, "") succeeds). Wine takes the
// locale of LC_CTYPE; when the C library refuses the environment, it falls
// back to LC_ALL alone.
unsigned WineOemCodePage(const std::string& lcAll, const std::string& lcCtype, const std::string& lang,
                         bool localeUsable);

// The Windows locale name Wine makes of a POSIX locale name
// (language[_territory][.codeset][@modifier]): "de_DE.UTF-8" gives "de-DE",
// "sr_RS@latin" gives "sr-Latn-RS".
std::string WineLocaleName(const std::string& posixLocale);

// The OEM code page of a Windows locale name as Wine's locale data gives it
// (matched without regard to case); 437, that of en-US, for a name Wine does
// not know, as Wine then takes en-US.
unsigned OemCodePageOfLocale(const std::string& windowsLocale);

// Whether Wine, started now, names this system's files in UTF-8, as their
// names are written here: it takes the character set of the LC_CTYPE locale
// the environment names (LC_ALL, LC_CTYPE, LANG), and that of the C locale
// (ASCII) when the C library has no such locale. In any other, a folder
// named with letters outside ASCII cannot be reached by a name a Windows
// program gives. Always true on Windows.
bool WineNamesFilesInUtf8();

// utf8 in codePage: false when some character has no byte there, the text is
// not valid UTF-8, or (off Windows) the code page is a double-byte one, of
// which Tarnhold writes only ASCII.
bool EncodeInCodePage(const std::string& utf8, unsigned codePage, std::string* bytes);

namespace detail {

struct SingleByteCodePage {
  unsigned codePage;
  char16_t upper[128];  // the characters of bytes 0x80 to 0xFF
};
extern const SingleByteCodePage kSingleByteCodePages[];
extern const std::size_t kSingleByteCodePageCount;

struct LocaleCodePages {
  unsigned codePage;
  const char* names;  // Windows locale names, each followed by a blank
};
extern const LocaleCodePages kWineLocaleCodePages[];
extern const std::size_t kWineLocaleCodePageCount;

// The characters of bytes 0x80 to 0xFF of a single-byte code page Tarnhold
// has a table of; null for any other.
const char16_t* UpperHalf(unsigned codePage);

}  // namespace detail
}  // namespace tarnhold
