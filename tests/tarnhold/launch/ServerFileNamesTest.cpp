#include "ServerFileNames.h"

#include <gtest/gtest.h>

namespace tarnhold {
namespace {

// Which names the server's profile and log may have: never one of the game's
// own files in its System folder, whatever the case, with or without the
// extension a typed name gets, or with the dots Windows drops at the end.
TEST(ServerFileNames, GameFilesAreRefusedAndOtherNamesTaken) {
  struct Case {
    FileKind kind;
    const char* name;
    const char* refusal;  // a part of the reason; null: the name is taken
  } cases[] = {
      {FileKind::Profile, "qen.ini", "the game's main profile qen.ini"},
      {FileKind::Profile, "QEN.Ini", "the game's main profile qen.ini"},
      {FileKind::Profile, "qen.ini.", "the game's main profile qen.ini"},
      {FileKind::Profile, "qen.ini.ini", "the game's main profile qen.ini"},
      {FileKind::Profile, "user.ini", "the player's settings User.ini"},
      {FileKind::Profile, "User.ini.ini", "the player's settings User.ini"},
      {FileKind::Profile, "DefUser.ini", "the game's default key bindings DefUser.ini"},
      {FileKind::Profile, "UCC.EXE", "the game's server tool ucc.exe"},
      {FileKind::Profile, "ucc.exe.ini", "the game's server tool ucc.exe"},
      {FileKind::Profile, "velith.det", "the game's localisation file velith.det"},
      {FileKind::Profile, "Qen.ITT", "the game's localisation file qen.itt"},
      {FileKind::Profile, "velith.int", "localisation file"},
      {FileKind::Profile, "Core.int", "the extension .int"},
      {FileKind::Profile, "Core.dll", "the extension .dll"},
      {FileKind::Profile, "Setup.exe..", "the extension .exe"},
      // A loaded name may lack the extension a typed one gets.
      {FileKind::Profile, "User", "the player's settings User.ini"},
      {FileKind::Profile, "qen", "the game's main profile qen.ini"},
      {FileKind::Profile, "DEFUSER.", "the game's default key bindings DefUser.ini"},
      {FileKind::Log, "qen.ini.log", "the game's main profile qen.ini"},
      {FileKind::Log, "User.ini", "the player's settings User.ini"},
      {FileKind::Log, "ucc.exe.log", "the game's server tool ucc.exe"},
      {FileKind::Log, "Arena.ini", "does not end in .log"},
      {FileKind::Log, "ArenaLoop.bat", "does not end in .log"},
      {FileKind::Log, "Arena.log.txt", "does not end in .log"},
      // Names of the server's own.
      {FileKind::Profile, "Arena.ini", nullptr},
      {FileKind::Profile, "qen2.ini", nullptr},
      {FileKind::Profile, "myqen.ini", nullptr},
      {FileKind::Profile, "velith.ini", nullptr},
      {FileKind::Profile, "User.ini.bak", nullptr},
      {FileKind::Profile, "DefUser.log", nullptr},
      {FileKind::Profile, "int.ini", nullptr},
      {FileKind::Log, "Arena.log", nullptr},
      {FileKind::Log, "CITADEL.LOG", nullptr},
      {FileKind::Log, "ucc.log", nullptr},
      {FileKind::Log, "qen.log", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reason = ServerFileNameReason(c.kind, c.name);
    if (c.refusal == nullptr) {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_NE(reason.find(c.refusal), std::string::npos) << reason;
    }
  }
}

}  // namespace
}  // namespace tarnhold
