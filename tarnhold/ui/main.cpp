// Tarnhold: prepares and starts a dedicated Quendral server.
#include <QApplication>

#include "GamePaths.h"
#include "ProgramIcon.h"
#include "VersionInfo.h"
#include "frmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnhold"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tarnhold"));
  QApplication::setApplicationVersion(QString::fromUtf8(tarnhold::kFileVersion));
  QApplication::setWindowIcon(tarnhold::ProgramIcon());

  tarnhold::frmMain::Options options;
  options.programFolder = qen::ProgramFolder();
  tarnhold::frmMain window(options);
  window.show();
  return app.exec();
}
