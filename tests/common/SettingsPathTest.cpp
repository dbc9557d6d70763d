#include "SettingsPath.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

// What the settings files store for a path, and that every form reads back.
TEST(SettingsPath, StoresWhatTheCodePageHoldsAsItIsAndTheRestWithoutLoss) {
  struct Case {
    std::string path;    // UTF-8
    std::string stored;  // UTF-8 text that goes to the file
  } cases[] = {
      {"D:\\Games\\Quendral\\", "D:\\Games\\Quendral\\"},
      {"/srv/caf\xC3\xA9 100%/", "/srv/caf\xC3\xA9 100%/"},  // Windows-1252 holds it: byte for byte
      {"", ""},
      {"/home/user/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/", "?utf8?/home/user/%D0%B8%D0%B3%D1%80%D0%B0/"},
      {"/games/\"quoted\" name/", "?utf8?/games/%22quoted%22%20name/"},
      {"/a\tb/", "?utf8?/a%09b/"},
      {"/mixed \xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F 50%/", "?utf8?/mixed%20%C3%A9%20%E6%B8%B8%E6%88%8F%2050%25/"},
      {"?utf8?/looks/encoded/", "?utf8??utf8?/looks/encoded/"},  // a path like the marker is encoded too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathForSettings(c.path), c.stored) << c.path;
    EXPECT_EQ(PathFromSettings(PathForSettings(c.path)), c.path) << c.path;
  }
  // A stray '%' in a stored form stands for itself.
  EXPECT_EQ(PathFromSettings("?utf8?/a%2/b%zz/%"), "/a%2/b%zz/%");
}

}  // namespace
}  // namespace qen
