// VORNA: the hand-and-key editor. Its settings file, catalogue, pictures and
// backups live next to the program, or, for an installed copy, in the user's
// configuration, data and state folders (see --help).
#include <QApplication>
#include <memory>

#include "FontConfigurationReader.h"
#include "FrmDialogs.h"
#include "FrmMain.h"
#include "ProgramStart.h"
#include "QuitAfterFirstPaint.h"
#include "VornaBuildInfo.h"
#include "config/UserIniBackup.h"
#include "form/StartUpAhead.h"
#include "model/GameFiles.h"

#ifndef QEN_INSTALLED_FILES
#define QEN_INSTALLED_FILES ""
#endif

namespace {

vorna::OwnFolders Folders(const qen::DataFolderChoice& files) {
  vorna::OwnFolders folders;
  folders.app = files.folder;
  folders.settings = files.settingsFolder;
  folders.state = files.stateFolder;
  return folders;
}

}  // namespace

int main(int argc, char** argv) {
  qen::ProgramStart start;
  start.program.command = "vorna";
  start.program.title = "VORNA";
  start.program.summary =
      "VORNA, the hand-and-key editor for Quendral: arrange artifacts into ten hands,\n"
      "bind every input, and write it all into the game's User.ini.";
  start.program.ownFiles =
      "VORNA.ini, Artifact.dat, Images/ and backups/\n  (copies of the game's User.ini, a folder for each game, kept before VORNA\n  replaces what it did not write itself)";
  start.program.withQuitAfter = true;
  start.program.seeds = true;
  start.installedFilesFromProgram = QEN_INSTALLED_FILES;
  start.program.settingsFiles = "VORNA.ini";
  start.program.dataFiles = "Artifact.dat and Images/";
  start.program.stateFiles = "backups/ (copies of the game's User.ini, a folder for each game)";
  start.seedNames = {"Artifact.dat", "Images"};
  start.settingsNames = {vorna::kSettingsFile};
  start.stateNames = {vorna::kBackupFolder};
  if (const auto code = start.ReadArguments(argc, argv)) return *code;

  // A window will show: the fonts are read while the toolkit starts, and so
  // are the program's files when their folder is ready.
  qen::FontConfigurationReader fonts;
  std::unique_ptr<vorna::StartUpAhead> startUp;
  if (start.SeedFiles()) startUp = std::make_unique<vorna::StartUpAhead>(Folders(start.files));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VORNA"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(VORNA_VERSION_MAJOR)
                                          .arg(VORNA_VERSION_MINOR)
                                          .arg(VORNA_VERSION_PATCH));
  QApplication::setDesktopFileName(QStringLiteral("org.qenutilities.vorna"));
  fonts.Finish();  // before any text, a message box included
  if (const auto code = start.PrepareFiles()) return *code;

  frmMain window(nullptr, Folders(start.files), std::move(startUp));
  QuitAfterFirstPaint quitAfterPaint;
  if (start.line.quitAfter == "paint") window.installEventFilter(&quitAfterPaint);
  window.show();
  if (start.line.quitAfter == "show") return 0;
  return app.exec();
}
