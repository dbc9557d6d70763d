#include "QtProcessStarter.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarnhold {

bool QtProcessStarter::StartDetached(const ProcessRequest& request, std::string* reason) {
  const QString folder = QString::fromStdString(request.workingFolder);
  if (!folder.isEmpty() && !QDir(folder).exists()) {
    if (reason) *reason = "the folder " + request.workingFolder + " does not exist";
    return false;
  }
  QProcess process;
  process.setProgram(QString::fromStdString(request.program));
  QStringList arguments;
  for (const std::string& a : request.arguments) arguments << QString::fromStdString(a);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder);
#ifdef _WIN32
  if (!request.nativeArguments.empty()) {
    process.setArguments({});
    process.setNativeArguments(QString::fromStdString(request.nativeArguments));
  }
  // A console of its own, minimised, taking the focus.
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
    args->flags |= CREATE_NEW_CONSOLE;
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
  });
#endif
  qint64 pid = 0;
  if (process.startDetached(&pid)) return true;
  if (reason) {
    const QString why = process.errorString();
    *reason = why.isEmpty() || why == QLatin1String("Unknown error") ? std::string("the program could not be run")
                                                                        : why.toStdString();
  }
  return false;
}

}  // namespace tarnhold
