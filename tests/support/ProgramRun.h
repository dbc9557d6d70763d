#pragma once
// Runs a built program as a separate process and collects what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qen::test {

struct ProgramRun {
  int exitCode = -1;
  bool crashed = false;
  QString out;
  QString err;
};

// Without a display: the toolkit would end the program if it tried to open
// a window (QT_QPA_PLATFORM=xcb, DISPLAY and WAYLAND_DISPLAY unset), unless
// env says otherwise.
inline QProcessEnvironment NoDisplayEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

inline ProgramRun RunProgram(const QString& program, const QStringList& args,
                             const QProcessEnvironment& env = NoDisplayEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  ProgramRun run;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    run.crashed = true;
  }
  run.crashed = run.crashed || p.exitStatus() != QProcess::NormalExit;
  run.exitCode = p.exitCode();
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
#ifdef _WIN32
  // A Windows program's console text ends its lines with CR LF.
  run.out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  run.err.replace(QLatin1String("\r\n"), QLatin1String("\n"));
#endif
  return run;
}

}  // namespace qen::test
