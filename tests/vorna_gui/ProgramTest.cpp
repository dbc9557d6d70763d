// The vorna program itself, run as a process: --help and --version answer
// without a window, and a copy laid out as an install keeps its files in the
// user's data folder, seeded from the installed ones, which it never writes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <filesystem>
#include <map>

#include "FrmDialogs.h"
#include "ProgramRun.h"
#include "QenIdentity.h"
#include "VornaBuildInfo.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using qen::test::RunProgram;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Every file below folder with its bytes.
std::map<std::string, std::string> Snapshot(const qen::test::TempDir& root, const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root.File(folder))) {
    if (e.is_regular_file()) {
      const std::string rel = fs::relative(e.path(), root.path()).generic_string();
      files[rel] = root.Read(rel);
    }
  }
  return files;
}

// --version prints the command and the package's version, as such tools do
// ("vorna 1.0.0"); the About box keeps its own form of the version.
TEST(VornaProgram, VersionIsTheCommandAndThePackageVersionAndNeedsNoWindow) {
  const QRegularExpression form(QStringLiteral("^vorna (\\d+\\.\\d+\\.\\d+)\n$"));
  for (const char* sw : {"--version", "-v"}) {
    const auto run = RunProgram(QStringLiteral(VORNA_EXE), {QLatin1String(sw)});
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto match = form.match(run.out);
    ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(match.captured(1), QString::fromUtf8(qen::kPackageVersion));
  }
  frmAbout about;
  EXPECT_EQ(about.lblVersion->text(), QStringLiteral("ver. %1. %2. %3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
}

TEST(VornaProgram, HelpListsTheSwitchesAndNeedsNoWindow) {
  const auto run = RunProgram(QStringLiteral(VORNA_EXE), {QStringLiteral("--help")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: vorna [options]"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("--quit-after=paint")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("(its own program folder)"))) << "the build tree can be written";
}

TEST(VornaProgram, RefusesArgumentsItDoesNotKnow) {
  for (const char* arg : {"--quit-after=later", "--frobnicate"}) {
    QProcessEnvironment env = qen::test::NoDisplayEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto run = RunProgram(QStringLiteral(VORNA_EXE), {QLatin1String(arg)}, env);
    EXPECT_EQ(run.exitCode, 2) << arg;
    EXPECT_TRUE(run.err.contains(QStringLiteral("vorna --help"))) << run.err.toStdString();
  }
}

class InstalledVorna : public ::testing::Test {
 protected:
  qen::test::TempDir root;
  std::string shipped = "prefix/share/qen-utilities/vorna/";
  std::string userFolder = "home/.local/share/vorna/";

  void SetUp() override {
    fs::create_directories(root.File("prefix/bin"));
    fs::copy_file(VORNA_EXE, root.File("prefix/bin/vorna"));
    fs::create_directories(root.File(shipped));
    fs::copy_file(std::string(VORNA_ASSETS_DIR) + "/Artifact.dat", root.File(shipped + "Artifact.dat"));
    fs::copy(std::string(VORNA_ASSETS_DIR) + "/Images", root.File(shipped + "Images"), fs::copy_options::recursive);
    qen::test::CopyTree(qen::test::SampleGameDir(), root.File("game"));
    root.MakeDir("home");
  }

  // A VORNA.ini in the user's folder, so that start-up asks nothing.
  void KnowTheGame(const std::string& folder) {
    root.Write(folder + "VORNA.ini", "\"" + root.File("game/") + "\",\"0\"\r\n");
  }

  qen::test::ProgramRun Start(const std::string& program,
                              const QStringList& args = {QStringLiteral("--quit-after=show")}) {
    QProcessEnvironment env = qen::test::NoDisplayEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), Q(root.File("home")));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.remove(QLatin1String(name));
    return RunProgram(Q(root.File(program)), args, env);
  }
};

// An install in the Linux layout (<prefix>/bin, <prefix>/share, the user's
// data folder below HOME). On Windows an installed copy is one under Program
// Files, which every user may write under Wine: the choice of folder is
// tested in the core (DataFolder) there.
#ifndef _WIN32
TEST_F(InstalledVorna, FirstStartSeedsTheUserFolderAndLeavesTheInstallAlone) {
  KnowTheGame(userFolder);
  const auto before = Snapshot(root, "prefix");
  const auto run = Start("prefix/bin/vorna");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read(userFolder + "Artifact.dat"), root.Read(shipped + "Artifact.dat"));
  EXPECT_EQ(root.Read(userFolder + "Images/Other.bmp"), root.Read(shipped + "Images/Other.bmp"));
  EXPECT_EQ(Snapshot(root, "prefix"), before) << "nothing written into the install";
}

TEST_F(InstalledVorna, AUsersOwnCatalogueOutlivesANewerInstall) {
  KnowTheGame(userFolder);
  const std::string full = root.Read(shipped + "Artifact.dat");
  ASSERT_GE(full.size(), 180u);
  const std::string mine = full.substr(0, 90);  // one record: the user deleted the rest
  root.Write(userFolder + "Artifact.dat", mine);
  const auto run = Start("prefix/bin/vorna");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read(userFolder + "Artifact.dat"), mine);
  EXPECT_TRUE(fs::exists(root.File(userFolder + "Images/Other.bmp"))) << "a missing picture is still seeded";
}

// The command line is judged before anything is written: an argument neither
// VORNA nor the toolkit takes ends the program with no per-user folder made;
// the toolkit's own arguments still start it, seeded as always.
TEST_F(InstalledVorna, AnUnknownArgumentWritesNothing) {
  const std::vector<QStringList> refused = {
      {QStringLiteral("--bogus")},
      {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--bogus")},
      {QStringLiteral("--quit-after=show"), QStringLiteral("bogus")},
  };
  for (const QStringList& args : refused) {
    const auto run = Start("prefix/bin/vorna", args);
    EXPECT_FALSE(run.crashed) << args.join(' ').toStdString();
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("unknown argument"))) << run.err.toStdString();
    EXPECT_FALSE(fs::exists(root.File("home/.local"))) << args.join(' ').toStdString() << ": nothing written";
    EXPECT_FALSE(fs::exists(root.File("home/.config"))) << args.join(' ').toStdString() << ": nothing written";
  }
  KnowTheGame(userFolder);
  const auto run = Start("prefix/bin/vorna", {QStringLiteral("-style"), QStringLiteral("Fusion"),
                                              QStringLiteral("--quit-after=show")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read(userFolder + "Artifact.dat"), root.Read(shipped + "Artifact.dat"));
}

TEST_F(InstalledVorna, HelpNamesTheUserFolder) {
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("HOME"), Q(root.File("home")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), Q(root.File("xdg")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(root.File("cfg")));
  env.insert(QStringLiteral("XDG_STATE_HOME"), Q(root.File("st")));
  const auto run = RunProgram(Q(root.File("prefix/bin/vorna")), {QStringLiteral("--help")}, env);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.contains(Q("VORNA.ini in\n  " + root.File("cfg/vorna/")))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(Q(root.File("xdg/vorna/")))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(Q("backups/ (copies of the game's User.ini, a folder for each game) in\n  " +
                                 root.File("st/vorna/"))))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("this is an installed copy")));
  for (const char* folder : {"xdg", "cfg", "st"})
    EXPECT_FALSE(fs::exists(root.File(folder))) << "--help writes nothing";
}

// An earlier version left VORNA.ini and backups/ in the data folder: the
// first start moves them to the configuration and state folders, and what
// the new place holds already wins.
TEST_F(InstalledVorna, AnEarlierVersionsSettingsAndBackupsAreMovedOnce) {
  KnowTheGame(userFolder);
  const std::string settings = root.Read(userFolder + "VORNA.ini");
  root.Write(userFolder + "backups/game-00000000/User-before-VORNA.ini", "first");
  auto run = Start("prefix/bin/vorna");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read("home/.config/vorna/VORNA.ini"), settings);
  EXPECT_EQ(root.Read("home/.local/state/vorna/backups/game-00000000/User-before-VORNA.ini"), "first");
  EXPECT_FALSE(fs::exists(root.File(userFolder + "VORNA.ini")));
  EXPECT_FALSE(fs::exists(root.File(userFolder + "backups")));
  EXPECT_EQ(root.Read(userFolder + "Artifact.dat"), root.Read(shipped + "Artifact.dat")) << "the data stays";

  // Both places hold a VORNA.ini (an older version was run again): the new
  // one is used, the old one is left alone.
  root.Write(userFolder + "VORNA.ini", "\"" + root.File("elsewhere/") + "\",\"1\"\r\n");
  run = Start("prefix/bin/vorna");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read("home/.config/vorna/VORNA.ini"), settings);
  EXPECT_EQ(root.Read(userFolder + "VORNA.ini"), "\"" + root.File("elsewhere/") + "\",\"1\"\r\n");
}

#endif  // _WIN32

TEST_F(InstalledVorna, AWritableUnpackedCopyKeepsItsFilesBesideItself) {
  fs::create_directories(root.File("unpacked"));
  fs::copy_file(VORNA_EXE, root.File("unpacked/vorna"));
  fs::copy_file(root.File(shipped + "Artifact.dat"), root.File("unpacked/Artifact.dat"));
  fs::copy(root.File(shipped + "Images"), root.File("unpacked/Images"), fs::copy_options::recursive);
  KnowTheGame("unpacked/");
  const auto run = Start("unpacked/vorna");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(fs::exists(root.File("home/.local"))) << "no per-user folder for a writable copy";
  EXPECT_FALSE(fs::exists(root.File("home/.config"))) << "no per-user folder for a writable copy";
}

}  // namespace

// Only the command line ends the program early: no variable in the
// environment (the start-up benchmark's old switch among them) does.
TEST_F(InstalledVorna, TheEnvironmentDoesNotEndTheProgram) {
  fs::create_directories(root.File("unpacked"));
  fs::copy_file(VORNA_EXE, root.File("unpacked/vorna"));
  fs::copy_file(root.File(shipped + "Artifact.dat"), root.File("unpacked/Artifact.dat"));
  fs::copy(root.File(shipped + "Images"), root.File("unpacked/Images"), fs::copy_options::recursive);
  KnowTheGame("unpacked/");
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), Q(root.File("home")));
  for (const char* value : {"show", "paint", "1"}) {
    env.insert(QStringLiteral("QEN_QUIT_AFTER_SHOW"), QLatin1String(value));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(Q(root.File("unpacked/vorna")), {});
    ASSERT_TRUE(p.waitForStarted()) << value;
    // A program that ended on its own would be gone long before this.
    EXPECT_FALSE(p.waitForFinished(3000)) << value << ": ended with " << p.exitCode();
    p.kill();
    p.waitForFinished();
  }
  // The switch on the command line does end it once shown.
  const auto run = Start("unpacked/vorna");
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}
