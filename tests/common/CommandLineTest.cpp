// The programs' own switches and what --help says about their files.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <regex>

#include "QenIdentity.h"

namespace qen {
namespace {

// withQuitAfter says whether --quit-after belongs to the program. Where it does, the value may
// follow "=" or be the next argument, and an unknown value ("soon") or a missing one is an error
// that leaves quitAfter empty. Where it does not, the switch lands in others untouched and without
// an error, like --frobnicate.
TEST(CommandLine, ReadsOwnSwitchesAndLeavesTheRestToTheToolkit) {
  struct Case {
    std::vector<std::string> args;
    bool withQuitAfter;
    bool help, version;
    std::string quitAfter;
    std::vector<std::string> others;
    bool error;
  } cases[] = {
      {{"vorna"}, true, false, false, "", {}, false},
      {{"vorna", "--help"}, true, true, false, "", {}, false},
      {{"vorna", "-h", "-v"}, true, true, true, "", {}, false},
      {{"tarnhold", "--version"}, false, false, true, "", {}, false},
      {{"vorna", "--quit-after=paint"}, true, false, false, "paint", {}, false},
      {{"vorna", "--quit-after", "show", "-platform", "xcb"}, true, false, false, "show", {"-platform", "xcb"}, false},
      {{"vorna", "--quit-after=soon"}, true, false, false, "", {}, true},
      {{"vorna", "--quit-after"}, true, false, false, "", {}, true},
      {{"tarnhold", "--quit-after=paint"}, false, false, false, "", {"--quit-after=paint"}, false},
      {{"vorna", "--frobnicate"}, true, false, false, "", {"--frobnicate"}, false},
  };
  // The first argument is the program's own name and must not turn up in others. The error is
  // compared as present or absent, so its wording may change freely.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ReadCommandLine(c.args, c.withQuitAfter);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.quitAfter, c.quitAfter);
    EXPECT_EQ(line.others, c.others);
    EXPECT_EQ(!line.error.empty(), c.error);
  }
}

// One program is described with three folder choices, so what differs between the texts comes from
// the choice; the second program then shows what depends on the description.
TEST(CommandLine, HelpNamesTheFolderInUseAndWhy) {
  ProgramDescription vorna{"vorna", "VORNA", "The editor.", "VORNA.ini and Artifact.dat", true, true};
  // The fields are kind, folder, the folder to seed from and whether it is an install. The
  // settings and state folders stay empty here, and the text then names one folder for everything.
  DataFolderChoice own{DataFolderKind::ProgramFolder, "/opt/vorna/", "", false};
  DataFolderChoice installed{DataFolderKind::PerUser, "/home/ann/.local/share/vorna/", "/usr/share/qen-utilities/vorna/",
                             true};
  // Same kind and folder as the installed choice; the false at the end is what turns the reason
  // from "installed copy" into "cannot be written".
  DataFolderChoice readOnly{DataFolderKind::PerUser, "/home/ann/.local/share/vorna/", "/opt/vorna/", false};

  // The searched text includes the line breaks and the two-space indent, so a folder has to stand
  // on a line of its own. A change of layout in HelpText must be made here as well.
  const std::string a = HelpText(vorna, own);
  EXPECT_NE(a.find("--quit-after=paint"), std::string::npos);
  EXPECT_NE(a.find("in\n  /opt/vorna/\n  (its own program folder)"), std::string::npos) << a;

  const std::string b = HelpText(vorna, installed);
  EXPECT_NE(b.find("in\n  /home/ann/.local/share/vorna/\n  (your per-user data folder, since this is an installed copy)"),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("from\n  /usr/share/qen-utilities/vorna/"), std::string::npos) << b;

  const std::string c = HelpText(vorna, readOnly);
  EXPECT_NE(c.find("since the program's folder cannot be written"), std::string::npos) << c;

  // Gets the same installed choice as above, which does name a folder to seed from. That the
  // copying text is still missing shows that it hangs on the program's description and not on the
  // choice. The folder printed is the one in the choice, not one built from the program's name.
  ProgramDescription tarnhold{"tarnhold", "Tarnhold", "The launcher.", "Tarnhold.ini", false, false};
  const std::string d = HelpText(tarnhold, installed);
  EXPECT_EQ(d.find("--quit-after"), std::string::npos);
  EXPECT_EQ(d.find("copies the shipped files"), std::string::npos) << "Tarnhold ships nothing to copy";
  EXPECT_NE(d.find("Tarnhold keeps Tarnhold.ini in\n  /home/ann/.local/share/vorna/"), std::string::npos) << d;
}

// An install names each of its folders: the settings, the data, the backups.
TEST(CommandLine, HelpOfAnInstallNamesTheConfigurationDataAndStateFolders) {
  // The last three strings split the list of files by folder: settings, data, state. Each must
  // appear in front of its own folder in the help.
  ProgramDescription vorna{"vorna", "VORNA", "The editor.", "VORNA.ini and Artifact.dat", true, true,
                           "VORNA.ini", "Artifact.dat and Images/", "backups/"};
  // The two added folders are for settings and state, in that order; the second field stays the
  // data folder.
  DataFolderChoice installed{DataFolderKind::PerUser, "/home/ann/.local/share/vorna/",
                             "/usr/share/qen-utilities/vorna/", true, "/home/ann/.config/vorna/",
                             "/home/ann/.local/state/vorna/"};
  const std::string v = HelpText(vorna, installed);
  for (const char* part : {"VORNA keeps VORNA.ini in\n  /home/ann/.config/vorna/\n",
                           "Artifact.dat and Images/ in\n  /home/ann/.local/share/vorna/\n",
                           "backups/ in\n  /home/ann/.local/state/vorna/\n", "from\n  /usr/share/qen-utilities/vorna/"})
    EXPECT_NE(v.find(part), std::string::npos) << part << " in\n" << v;

  // Names settings alone and leaves the data and state lists empty, so the help must not speak of
  // those folders as places where it keeps files.
  ProgramDescription tarnhold{"tarnhold", "Tarnhold", "The launcher.", "Tarnhold.ini", false, false,
                              "Tarnhold.ini"};
  DataFolderChoice tarnholdInstalled{DataFolderKind::PerUser, "/home/ann/.local/share/tarnhold/", "", true,
                                     "/home/ann/.config/tarnhold/", "/home/ann/.local/state/tarnhold/"};
  const std::string t = HelpText(tarnhold, tarnholdInstalled);
  EXPECT_NE(t.find("Tarnhold keeps Tarnhold.ini in\n  /home/ann/.config/tarnhold/\n"), std::string::npos) << t;
  // The data folder still appears, as the old place from which the settings are moved.
  EXPECT_NE(t.find("earlier version kept in\n  /home/ann/.local/share/tarnhold/\n  instead are moved"), std::string::npos) << t;
  // The choice does hold a state folder with "state" in its path, so this search catches both the
  // sentence and the bare path.
  EXPECT_EQ(t.find("state"), std::string::npos) << "Tarnhold keeps no state: " << t;
}

TEST(CommandLine, VersionIsTheCommandAndThePackageVersion) {
  // regex_match has to cover the whole string: "1.2.3" passes, while "1.2" and "1.2.3-beta" do
  // not.
  EXPECT_TRUE(std::regex_match(kPackageVersion, std::regex(R"(\d+\.\d+\.\d+)"))) << kPackageVersion;
  for (const char* command : {"vorna", "tarnhold"}) {
    ProgramDescription program;
    program.command = command;
    // Differs from the command on purpose: a version line built from the title would fail the
    // comparison.
    program.title = "Title";
    EXPECT_EQ(VersionLine(program), std::string(command) + " " + kPackageVersion);
  }
}

// Both About boxes show this line: it names the authors as the packages do
// and the licence of LICENSE.
TEST(Identity, TheLicenceLineNamesTheAuthorsAndTheLicence) {
  // The authors' wording is pinned exactly, while the licence line just has to contain it, so the
  // rest of that line can change.
  const std::string line = kLicenceLine;
  EXPECT_EQ(std::string(kAuthors), "the Qen Utilities authors");
  EXPECT_NE(line.find(kAuthors), std::string::npos) << line;
  EXPECT_NE(line.find("GNU GPL version 3 or later"), std::string::npos) << line;
}

}  // namespace
}  // namespace qen
