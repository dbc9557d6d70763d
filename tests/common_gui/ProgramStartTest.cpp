// The program's files made ready before the toolkit starts: a program folder
// is ready as it is; a per-user folder is seeded from the shipped files, once,
// without replacing what the user has; without a folder nothing is ready.
// What went wrong is said once there are windows.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ModalHelper.h"
#include "ProgramStart.h"
#include "TempDir.h"

namespace {

TEST(ProgramStart, SeedFilesMakesThePerUserFolderReadyOnceAndLeavesTheProgramFolderAlone) {
  qen::test::TempDir root;
  root.Write("shipped/Artifact.dat", "shipped catalogue");
  root.Write("user/vorna/VORNA.ini", "the user's settings");

  qen::ProgramStart perUser;
  perUser.seedNames = {"Artifact.dat", "VORNA.ini"};
  perUser.files.kind = qen::DataFolderKind::PerUser;
  perUser.files.folder = root.File("user/vorna/");
  perUser.files.seedFrom = root.File("shipped/");
  root.Write("shipped/VORNA.ini", "shipped settings");
  EXPECT_TRUE(perUser.SeedFiles());
  EXPECT_EQ(root.Read("user/vorna/Artifact.dat"), "shipped catalogue");
  EXPECT_EQ(root.Read("user/vorna/VORNA.ini"), "the user's settings");
  // Seeded once: a file removed afterwards is not brought back by a second call.
  std::remove(root.File("user/vorna/Artifact.dat").c_str());
  EXPECT_TRUE(perUser.SeedFiles());
  EXPECT_EQ(root.Read("user/vorna/Artifact.dat"), "");

  qen::ProgramStart programFolder;
  programFolder.seedNames = {"Artifact.dat"};
  programFolder.files.folder = root.File("program/");
  programFolder.files.seedFrom = root.File("shipped/");
  EXPECT_TRUE(programFolder.SeedFiles());
  EXPECT_EQ(root.Read("program/Artifact.dat"), "");

  qen::ProgramStart noFolder;
  noFolder.files.kind = qen::DataFolderKind::PerUser;
  EXPECT_FALSE(noFolder.SeedFiles());
}

// Arguments that are not the program's may be wrong: nothing is written for
// them before the toolkit has taken its own and the rest are refused.
TEST(ProgramStart, SeedFilesWaitsWhileArgumentsAreNotKnownGood) {
  qen::test::TempDir root;
  root.Write("shipped/Artifact.dat", "shipped catalogue");
  for (const std::vector<std::string>& others :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"-style", "Fusion"}}) {
    qen::ProgramStart start;
    start.seedNames = {"Artifact.dat"};
    start.line.others = others;
    start.files.kind = qen::DataFolderKind::PerUser;
    start.files.folder = root.File("home/vorna/");
    start.files.seedFrom = root.File("shipped/");
    EXPECT_FALSE(start.SeedFiles()) << others.front();
    EXPECT_FALSE(std::filesystem::exists(root.File("home"))) << others.front();
  }
}

TEST(ProgramStart, ASeedThatFailedBeforeTheToolkitIsSaidOnceThereAreWindowsAndNotTriedAgain) {
  qen::test::TempDir root;
  root.Write("shipped/Artifact.dat", "shipped catalogue");
  root.Write("home", "a file where the per-user folder's parent should be");

  qen::ProgramStart start;
  start.program.title = "VORNA";
  start.seedNames = {"Artifact.dat"};
  start.files.kind = qen::DataFolderKind::PerUser;
  start.files.folder = root.File("home/vorna/");
  start.files.seedFrom = root.File("shipped/");
  // The folder is what the program reads, seeded or not.
  EXPECT_TRUE(start.SeedFiles());

  // The way is clear by the time the toolkit has started: the files were
  // already read without the shipped ones, and that is what is said.
  std::remove(root.File("home").c_str());
  root.MakeDir("home/vorna");

  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int shown = 0;
  qen::test::WhenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    ++shown;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->accept();
  });
  EXPECT_EQ(start.PrepareFiles(), std::nullopt);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(title, "VORNA");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_TRUE(text.startsWith("Your own folder for VORNA's files could not be prepared.\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(root.File("home/vorna/")))) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\n\nVORNA starts without the shipped files.")) << text.toStdString();
  EXPECT_EQ(root.Read("home/vorna/Artifact.dat"), "");
}

// A program that ships nothing to seed (Tarnhold) still finds the folder
// its settings file goes to; an install makes no data folder it never uses.
TEST(ProgramStart, TheSettingsFolderIsMadeAlsoWithNothingToSeed) {
  qen::test::TempDir root;
  qen::ProgramStart copy;  // a copy in a folder the user cannot write
  copy.settingsNames = {"Tarnhold.ini"};
  copy.files.kind = qen::DataFolderKind::PerUser;
  copy.files.folder = copy.files.settingsFolder = copy.files.stateFolder = root.File("share/tarnhold/");
  EXPECT_TRUE(copy.SeedFiles());
  EXPECT_TRUE(std::filesystem::is_directory(root.File("share/tarnhold")));

  qen::ProgramStart installed;
  installed.settingsNames = {"Tarnhold.ini"};
  installed.files.kind = qen::DataFolderKind::PerUser;
  installed.files.installed = true;
  installed.files.folder = root.File("data/tarnhold/");
  installed.files.settingsFolder = root.File("config/tarnhold/");
  installed.files.stateFolder = root.File("state/tarnhold/");
  EXPECT_TRUE(installed.SeedFiles());
  EXPECT_TRUE(std::filesystem::is_directory(root.File("config/tarnhold")));
  EXPECT_FALSE(std::filesystem::exists(root.File("data")));
  EXPECT_FALSE(std::filesystem::exists(root.File("state")));
}

// An install's settings file where an earlier version left it, and a
// configuration folder that cannot be made (a file holds its name): the old
// file stays whole and in use, what could move did, and the failure is said
// once there are windows.
TEST(ProgramStart, AMoveThatFailedLeavesTheOldFileInUseAndIsSaidOnce) {
  qen::test::TempDir root;
  root.Write("share/vorna/VORNA.ini", "old settings");
  root.Write("share/vorna/backups/g/User-before-VORNA.ini", "first");
  root.Write("config", "a file where the configuration folder should be");

  qen::ProgramStart start;
  start.program.title = "VORNA";
  start.settingsNames = {"VORNA.ini"};
  start.stateNames = {"backups"};
  start.files.kind = qen::DataFolderKind::PerUser;
  start.files.installed = true;
  start.files.folder = root.File("share/vorna/");
  start.files.settingsFolder = root.File("config/vorna/");
  start.files.stateFolder = root.File("state/vorna/");
  EXPECT_TRUE(start.SeedFiles());
  EXPECT_EQ(start.files.settingsFolder, start.files.folder) << "the old file is used where it is";
  EXPECT_EQ(root.Read("share/vorna/VORNA.ini"), "old settings");
  EXPECT_EQ(start.files.stateFolder, root.File("state/vorna/"));
  EXPECT_EQ(root.Read("state/vorna/backups/g/User-before-VORNA.ini"), "first");

  QStringList texts;
  qen::test::WhenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    texts << box->text();
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    box->accept();
  });
  EXPECT_EQ(start.PrepareFiles(), std::nullopt);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains(QString::fromStdString(root.File("share/vorna/VORNA.ini")))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains(QString::fromStdString(root.File("config")))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains("could not move")) << texts[0].toStdString();
  EXPECT_FALSE(texts[0].contains(QString::fromStdString(root.File("share/vorna/backups"))))
      << "what moved is not named: " << texts[0].toStdString();
  // A second box would run this (and be closed by it); without one it runs below.
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      texts << "a second box";
      box->close();
    }
  });
  EXPECT_EQ(start.PrepareFiles(), std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(texts.size(), 1) << "said once";
}

}  // namespace
