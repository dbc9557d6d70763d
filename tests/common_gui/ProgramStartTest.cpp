// The program's files made ready before the toolkit starts: a program folder
// is ready as it is; a per-user folder is seeded from the shipped files, once,
// without replacing what the user has; without a folder nothing is ready.
#include <gtest/gtest.h>

#include <cstdio>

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

}  // namespace
