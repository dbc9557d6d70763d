#include "MenuBar.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

namespace qen {

QMenuBar* MakeMenuBar(QMainWindow& window) {
  // The application's style may come from a plug-in: it is made, if it was
  // not yet, while the folders are there.
  window.style();
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  QMenuBar* bar = window.menuBar();
  QCoreApplication::setLibraryPaths(folders);
  return bar;
}

}  // namespace qen
