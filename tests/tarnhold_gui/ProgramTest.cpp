// The tarnhold program itself, run as a process: --help and --version answer
// without a window; an installed copy names the user's data folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <filesystem>

#include "ProgramRun.h"
#include "QenIdentity.h"
#include "TarnholdTestSupport.h"
#include "TempDir.h"
#include "frmAbout.h"

namespace tarnhold::test {
namespace {

namespace fs = std::filesystem;
using qen::test::RunProgram;

// --version prints the command and the package's version ("tarnhold 1.0.0"),
// not the About box's "ver. 1. 0".
TEST(TarnholdProgram, VersionIsTheCommandAndThePackageVersionAndNeedsNoWindow) {
  const QRegularExpression form(QStringLiteral("^tarnhold (\\d+\\.\\d+\\.\\d+)\n$"));
  for (const char* sw : {"--version", "-v"}) {
    const auto run = RunProgram(QStringLiteral(TARNHOLD_EXE), {QLatin1String(sw)});
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto match = form.match(run.out);
    ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(match.captured(1), QString::fromUtf8(qen::kPackageVersion));
  }
}

TEST(TarnholdProgram, HelpNamesTheFolderInUse) {
  qen::test::TempDir root;
  fs::create_directories(root.File("prefix/bin"));
  fs::create_directories(root.File("prefix/share/qen-utilities/vorna"));
  fs::copy_file(TARNHOLD_EXE, root.File("prefix/bin/tarnhold"));
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("HOME"), QString::fromStdString(root.File("home")));
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.remove(QLatin1String(name));

  const auto installed = RunProgram(QString::fromStdString(root.File("prefix/bin/tarnhold")), {"--help"}, env);
  ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
  EXPECT_TRUE(installed.out.startsWith(QStringLiteral("Usage: tarnhold [options]")));
  EXPECT_TRUE(installed.out.contains(QStringLiteral("--quit-after=paint"))) << "the start-up benchmark's switch";
#ifndef _WIN32
  // The Linux install layout; on Windows no copy counts as installed by its
  // place alone (the program folder's rights decide).
  EXPECT_TRUE(installed.out.contains(
      QString::fromStdString("Tarnhold.ini in\n  " + root.File("home/.config/tarnhold/"))))
      << installed.out.toStdString();
#endif

  const auto build = RunProgram(QStringLiteral(TARNHOLD_EXE), {"-h"}, env);
  ASSERT_EQ(build.exitCode, 0);
  EXPECT_TRUE(build.out.contains(QStringLiteral("(its own program folder)"))) << build.out.toStdString();
  EXPECT_FALSE(fs::exists(root.File("home"))) << "--help writes nothing";
}

TEST(TarnholdProgram, RefusesArgumentsItDoesNotKnow) {
  const struct {
    const char* arg;
    const char* complaint;
  } cases[] = {
      {"--frobnicate", "unknown argument '--frobnicate'"},
      {"--quit-after=later", "--quit-after takes \"show\" or \"paint\""},
  };
  for (const auto& c : cases) {
    QProcessEnvironment env = qen::test::NoDisplayEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto run = RunProgram(QStringLiteral(TARNHOLD_EXE), {QLatin1String(c.arg)}, env);
    EXPECT_EQ(run.exitCode, 2) << c.arg;
    EXPECT_TRUE(run.err.contains(QLatin1String(c.complaint))) << run.err.toStdString();
  }
}

// An installed copy judges its command line before it makes its per-user
// folder: a refused argument leaves none behind.
TEST(TarnholdProgram, AnUnknownArgumentWritesNothing) {
  qen::test::TempDir root;
  fs::create_directories(root.File("prefix/bin"));
  fs::create_directories(root.File("prefix/share/qen-utilities/vorna"));
  fs::copy_file(TARNHOLD_EXE, root.File("prefix/bin/tarnhold"));
  root.MakeDir("home");
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(root.File("home")));
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.remove(QLatin1String(name));
  const QString program = QString::fromStdString(root.File("prefix/bin/tarnhold"));
  for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"-style", "Fusion", "--bogus"}}) {
    const auto run = RunProgram(program, args, env);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("unknown argument"))) << run.err.toStdString();
    EXPECT_FALSE(fs::exists(root.File("home/.local"))) << args.join(' ').toStdString() << ": nothing written";
    EXPECT_FALSE(fs::exists(root.File("home/.config"))) << args.join(' ').toStdString() << ": nothing written";
  }
  // The toolkit's own arguments still start it (in the Linux install layout,
  // in its per-user folder).
  const auto run = RunProgram(program, {"-style", "Fusion", "--quit-after=show"}, env);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
#ifndef _WIN32
  EXPECT_TRUE(fs::is_directory(root.File("home/.config/tarnhold"))) << "the run that starts makes it";
  EXPECT_FALSE(fs::exists(root.File("home/.local"))) << "Tarnhold keeps no data of its own";
#endif
}

#ifndef _WIN32
// An earlier version left Tarnhold.ini in the data folder: the first start
// moves it whole to the configuration folder, and Tarnhold reads it there.
TEST(TarnholdProgram, AnEarlierVersionsSettingsAreMovedToTheConfigurationFolder) {
  qen::test::TempDir root;
  fs::create_directories(root.File("prefix/bin"));
  fs::create_directories(root.File("prefix/share/qen-utilities/vorna"));
  fs::copy_file(TARNHOLD_EXE, root.File("prefix/bin/tarnhold"));
  const std::string settings = "\"" + root.File("game/") + "\"\r\n";
  root.Write("home/.local/share/tarnhold/Tarnhold.ini", settings);
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(root.File("home")));
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.remove(QLatin1String(name));
  const auto run = RunProgram(QString::fromStdString(root.File("prefix/bin/tarnhold")), {"--quit-after=show"}, env);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(root.Read("home/.config/tarnhold/Tarnhold.ini"), settings);
  EXPECT_FALSE(fs::exists(root.File("home/.local/share/tarnhold/Tarnhold.ini")));
}
#endif

// The start-up benchmark's switch: the program ends on its own, cleanly, once
// its window is shown or painted.
TEST(TarnholdProgram, QuitAfterEndsTheProgramAtThatPoint) {
  GameCopy copy;
  copy.temp.Write("app/Tarnhold.ini", "\"" + copy.game + "\"\r\n");
  fs::copy_file(TARNHOLD_EXE, copy.app + "tarnhold");
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const char* arg : {"--quit-after=show", "--quit-after=paint"}) {
    const auto run = RunProgram(QString::fromStdString(copy.app + "tarnhold"), {QLatin1String(arg)}, env);
    EXPECT_FALSE(run.crashed) << arg << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << arg << run.err.toStdString();
  }
}

}  // namespace
}  // namespace tarnhold::test
