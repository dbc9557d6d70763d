#pragma once
// Game folders and the bytes the settings files and saved records store for
// them, shared by the tests of every file that holds a folder (VORNA.ini,
// Tarnhold.ini, the .are and .cit records).
#include <string>
#include <vector>

namespace qen::test {

struct StoredPathCase {
  std::string path;   // UTF-8
  std::string bytes;  // what the file holds: Windows-1252 bytes
};

// The UTF-8 folder with a long Cyrillic name that must fit the records'
// 255-byte field: "/home/пользователь/Игры/Квендрал Выделенный Сервер/".
inline const std::string kLongCyrillicFolder =
    "/home/\xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C/"
    "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/"
    "\xD0\x9A\xD0\xB2\xD0\xB5\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0\xD0\xBB "
    "\xD0\x92\xD1\x8B\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB5\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB9 "
    "\xD0\xA1\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB5\xD1\x80/";

// What is written now: a folder the code page holds as it is, any other as
// the marker and its UTF-8 bytes, with only ASCII control characters, '"'
// and '%' escaped.
inline std::vector<StoredPathCase> StoredPathCases() {
  return {
      {"D:\\Games\\Quendral\\", "D:\\Games\\Quendral\\"},
      {"/srv/caf\xC3\xA9 100%/", "/srv/caf\xE9 100%/"},  // accented, in the code page: byte for byte
      {"", ""},
      {"/home/user/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/", "?utf8?/home/user/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/"},
      // Accented letters outside the code page ("/Játékok/Kővár/"): those
      // inside it go as UTF-8 too.
      {"/J\xC3\xA1t\xC3\xA9kok/K\xC5\x91v\xC3\xA1r/", "?utf8?/J\xC3\xA1t\xC3\xA9kok/K\xC5\x91v\xC3\xA1r/"},
      // "Ё Н Ѝ Џ ѐ": UTF-8 bytes 0x81 0x9D 0x8D 0x8F 0x90, which Windows-1252
      // leaves without a character.
      {"/\xD0\x81\xD0\x9D\xD0\x8D\xD0\x8F\xD1\x90/", "?utf8?/\xD0\x81\xD0\x9D\xD0\x8D\xD0\x8F\xD1\x90/"},
      {"/games/\"quoted\" name/", "?utf8?/games/%22quoted%22 name/"},
      {"/a\tb\x01\x1F\x7F/c\r\nd/", "?utf8?/a%09b%01%1F%7F/c%0D%0Ad/"},
      {"/\xD0\xB8 50% %41/", "?utf8?/\xD0\xB8 50%25 %2541/"},  // '%' escaped: never read as an escape
      {"/mixed \xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F/", "?utf8?/mixed \xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F/"},
      {"?utf8?/looks/encoded/", "?utf8??utf8?/looks/encoded/"},  // a path like the marker is marked too
      {"?utf8?/\xD0\xB8/%D0%B8/", "?utf8??utf8?/\xD0\xB8/%25D0%25B8/"},
      {"/x\xC2\x81y/", "/x\x81y/"},  // a C1 control the code page holds: as it is
      {kLongCyrillicFolder, "?utf8?" + kLongCyrillicFolder},
  };
}

// What earlier versions wrote: the marker and the UTF-8 bytes with every
// byte outside the printable ASCII letters and signs, and '%' and '"',
// written as %XX. Read back as before.
inline std::vector<StoredPathCase> EscapedPathCases() {
  return {
      {"/home/user/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/", "?utf8?/home/user/%D0%B8%D0%B3%D1%80%D0%B0/"},
      {"/games/\"quoted\" name/", "?utf8?/games/%22quoted%22%20name/"},
      {"/a\tb/", "?utf8?/a%09b/"},
      {"/mixed \xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F 50%/", "?utf8?/mixed%20%C3%A9%20%E6%B8%B8%E6%88%8F%2050%25/"},
      {"?utf8?/looks/encoded/", "?utf8??utf8?/looks/encoded/"},
      {"/\xD0\xB8/", "?utf8?/%d0%b8/"},  // lower-case hex
  };
}

}  // namespace qen::test
