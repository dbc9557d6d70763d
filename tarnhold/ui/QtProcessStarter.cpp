#include "QtProcessStarter.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#ifdef _WIN32
#include "WindowsProcess.h"
#endif

namespace tarnhold {

bool QtProcessStarter::StartDetached(const ProcessRequest& request, std::string* reason) {
  const QString folder = QString::fromStdString(request.workingFolder);
  if (!folder.isEmpty() && !QDir(folder).exists()) {
    if (reason) *reason = "the folder " + request.workingFolder + " does not exist";
    return false;
  }
#ifdef _WIN32
  // Windows passes one command line, which the server and the command
  // interpreter split by different rules: the core builds it (and its tests
  // start a stand-in server with it) and starts the process minimised in a
  // console of its own.
  return StartWindowsProcess(request, reason);
#else
  QProcess process;
  process.setProgram(QString::fromStdString(request.program));
  QStringList arguments;
  for (const std::string& a : request.arguments) arguments << QString::fromStdString(a);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
  qint64 pid = 0;
  if (process.startDetached(&pid)) return true;
  if (reason) {
    const QString why = process.errorString();
    *reason = why.isEmpty() || why == QLatin1String("Unknown error") ? std::string("the program could not be run")
                                                                        : why.toStdString();
  }
  return false;
#endif
}

}  // namespace tarnhold
