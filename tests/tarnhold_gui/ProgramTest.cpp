// The tarnhold program itself, run as a process: --help and --version answer
// without a window; an installed copy names the user's data folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>

#include "ProgramRun.h"
#include "TempDir.h"
#include "frmAbout.h"

namespace tarnhold::test {
namespace {

namespace fs = std::filesystem;
using qen::test::RunProgram;

TEST(TarnholdProgram, VersionIsWhatTheAboutBoxShowsAndNeedsNoWindow) {
  frmAbout about;
  const QString expected = about.lblProgramTitle->text() + QLatin1Char(' ') + about.lblVersion->text();
  const auto run = RunProgram(QStringLiteral(TARNHOLD_EXE), {QStringLiteral("--version")});
  EXPECT_FALSE(run.crashed) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, expected + QLatin1Char('\n'));
}

TEST(TarnholdProgram, HelpNamesTheFolderInUse) {
  qen::test::TempDir root;
  fs::create_directories(root.File("prefix/bin"));
  fs::create_directories(root.File("prefix/share/qen-utilities/vorna"));
  fs::copy_file(TARNHOLD_EXE, root.File("prefix/bin/tarnhold"));
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("HOME"), QString::fromStdString(root.File("home")));
  env.remove(QStringLiteral("XDG_DATA_HOME"));

  const auto installed = RunProgram(QString::fromStdString(root.File("prefix/bin/tarnhold")), {"--help"}, env);
  ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
  EXPECT_TRUE(installed.out.startsWith(QStringLiteral("Usage: tarnhold [options]")));
  EXPECT_FALSE(installed.out.contains(QStringLiteral("--quit-after")));
  EXPECT_TRUE(installed.out.contains(
      QString::fromStdString("Tarnhold.ini in\n  " + root.File("home/.local/share/tarnhold/"))))
      << installed.out.toStdString();

  const auto build = RunProgram(QStringLiteral(TARNHOLD_EXE), {"-h"}, env);
  ASSERT_EQ(build.exitCode, 0);
  EXPECT_TRUE(build.out.contains(QStringLiteral("(its own program folder)"))) << build.out.toStdString();
  EXPECT_FALSE(fs::exists(root.File("home"))) << "--help writes nothing";
}

TEST(TarnholdProgram, RefusesArgumentsItDoesNotKnow) {
  QProcessEnvironment env = qen::test::NoDisplayEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const auto run = RunProgram(QStringLiteral(TARNHOLD_EXE), {"--quit-after=paint"}, env);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("unknown argument '--quit-after=paint'"))) << run.err.toStdString();
}

}  // namespace
}  // namespace tarnhold::test
