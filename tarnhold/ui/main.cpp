// Tarnhold: prepares and starts a dedicated Quendral server. Its settings
// file lives next to the program, or, for an installed copy, in the user's
// configuration folder (see --help).
#include <QApplication>

#include "FontConfigurationReader.h"
#include "ProgramIcon.h"
#include "ProgramStart.h"
#include "QuitAfterFirstPaint.h"
#include "VersionInfo.h"
#include "frmMain.h"
#include "SettingsFile.h"

#ifndef QEN_INSTALLED_FILES
#define QEN_INSTALLED_FILES ""
#endif

int main(int argc, char** argv) {
  qen::ProgramStart start;
  start.program.command = "tarnhold";
  start.program.title = "Tarnhold";
  start.program.summary =
      "Tarnhold, the server launcher for Quendral: edit the Arena and Citadel server\n"
      "settings, write them into a server profile and start the game's server.";
  start.program.ownFiles = "Tarnhold.ini";
  start.program.settingsFiles = "Tarnhold.ini";
  start.settingsNames = {tarnhold::kSettingsFileName};
  start.program.withQuitAfter = true;
  start.installedFilesFromProgram = QEN_INSTALLED_FILES;
  if (const auto code = start.ReadArguments(argc, argv)) return *code;

  // A window will show: the fonts are read while the toolkit starts.
  qen::FontConfigurationReader fonts;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnhold"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarnhold"));
  QApplication::setApplicationVersion(QString::fromUtf8(tarnhold::kFileVersion));
  QApplication::setDesktopFileName(QStringLiteral("org.qenutilities.tarnhold"));
  QApplication::setWindowIcon(tarnhold::ProgramIcon());
  fonts.Finish();  // before any text, a message box included
  if (const auto code = start.PrepareFiles()) return *code;

  tarnhold::frmMain::Options options;
  options.programFolder = start.files.settingsFolder;
  tarnhold::frmMain window(options);
  QuitAfterFirstPaint quitAfterPaint;
  if (start.line.quitAfter == "paint") window.installEventFilter(&quitAfterPaint);
  window.show();
  if (start.line.quitAfter == "show") return 0;
  return app.exec();
}
