// The interaction benchmark's agent: a small library the benchmark loads into
// the program it measures (LD_PRELOAD), so that the program runs as shipped
// while the benchmark can ask where its widgets are. It takes no part in what
// is measured: it answers only between the measured actions, from a pipe the
// program's event loop watches.
//
// The benchmark passes the pipe's two ends in QEN_BENCH_AGENT_FDS ("in,out").
// Each question is one line; each answer is one line:
//
//   windows                     the visible top-level widgets, "name x y w h;..."
//   rect <name>                 a visible widget with that object name: "x y w h" (global pixels)
//   item <name> <row>           an item view's row 0 cell in that row: "x y w h"
//   tab <name> <index>          a tab widget's tab: "x y w h"
//   bar <name> <action>         a menu bar's entry for the action named so: "x y w h"
//   menu <action>               the entry of a shown menu for the action named so: "x y w h"
//   place <x> <y>               moves every top-level window without a parent to that point: "ok"
//   close                       closes the menus and the dialogs that are shown: "ok"
//   message                     the text of a message box shown: "<text>"
//   idle                        answered once the events waiting now have been handled: "ok"
//
// "none" answers a question about a widget that is not there or not shown.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QString RectText(const QRect& r) {
  return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect Global(const QWidget* w, const QRect& local) { return QRect(w->mapToGlobal(local.topLeft()), local.size()); }

QWidget* Shown(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

QAction* ActionNamed(const QWidget* owner, const QString& name) {
  for (QAction* a : owner->actions())
    if (a->objectName() == name || (a->menu() != nullptr && a->menu()->objectName() == name)) return a;
  return nullptr;
}

class Agent : public QObject {
 public:
  Agent(int in, int out) : in_(in), out_(out), notifier_(in, QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
  }

 private:
  void Read() {
    char buffer[512];
    const ssize_t n = ::read(in_, buffer, sizeof buffer);
    if (n <= 0) {
      notifier_.setEnabled(false);
      return;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
      const QString line = QString::fromUtf8(pending_.data(), static_cast<int>(eol));
      pending_.erase(0, eol + 1);
      Answer(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
  }

  void Reply(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
      const ssize_t n = ::write(out_, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
      if (n <= 0) return;
      done += n;
    }
  }

  void Answer(const QStringList& words) {
    const QString what = words.value(0);
    if (what == QLatin1String("windows")) {
      QStringList shown;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w->objectName() + QLatin1Char(' ') + RectText(w->frameGeometry());
      return Reply(shown.join(QLatin1Char(';')));
    }
    if (what == QLatin1String("rect")) {
      QWidget* w = Shown(words.value(1));
      return Reply(w ? RectText(Global(w, w->rect())) : QStringLiteral("none"));
    }
    if (what == QLatin1String("item")) {
      auto* view = qobject_cast<QAbstractItemView*>(Shown(words.value(1)));
      if (view == nullptr || view->model() == nullptr) return Reply(QStringLiteral("none"));
      const QModelIndex index = view->model()->index(words.value(2).toInt(), 0);
      const QRect r = view->visualRect(index);
      return Reply(r.isEmpty() ? QStringLiteral("none") : RectText(Global(view->viewport(), r)));
    }
    if (what == QLatin1String("tab")) {
      auto* tabs = qobject_cast<QTabWidget*>(Shown(words.value(1)));
      if (tabs == nullptr) return Reply(QStringLiteral("none"));
      return Reply(RectText(Global(tabs->tabBar(), tabs->tabBar()->tabRect(words.value(2).toInt()))));
    }
    if (what == QLatin1String("bar")) {
      auto* bar = qobject_cast<QMenuBar*>(Shown(words.value(1)));
      QAction* action = bar ? ActionNamed(bar, words.value(2)) : nullptr;
      return Reply(action ? RectText(Global(bar, bar->actionGeometry(action))) : QStringLiteral("none"));
    }
    if (what == QLatin1String("menu")) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (menu == nullptr || !menu->isVisible()) continue;
        if (QAction* action = ActionNamed(menu, words.value(1)))
          return Reply(RectText(Global(menu, menu->actionGeometry(action))));
      }
      return Reply(QStringLiteral("none"));
    }
    if (what == QLatin1String("place")) {
      const QPoint to(words.value(1).toInt(), words.value(2).toInt());
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->parentWidget() == nullptr && qobject_cast<QMenu*>(w) == nullptr) w->move(to);
      return Reply(QStringLiteral("ok"));
    }
    if (what == QLatin1String("close")) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      }
      return Reply(QStringLiteral("ok"));
    }
    if (what == QLatin1String("message")) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
          return Reply(box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
      return Reply(QStringLiteral("none"));
    }
    if (what == QLatin1String("idle")) {
      // A zero timer fires once the events posted before it have been handled.
      QTimer::singleShot(0, this, [this] { Reply(QStringLiteral("ok")); });
      return;
    }
    Reply(QStringLiteral("none"));
  }

  int in_;
  int out_;
  QSocketNotifier notifier_;
  std::string pending_;
};

void StartAgent() {
  const char* fds = std::getenv("QEN_BENCH_AGENT_FDS");
  if (fds == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  int in = -1;
  int out = -1;
  if (std::sscanf(fds, "%d,%d", &in, &out) != 2) return;
  ::unsetenv("QEN_BENCH_AGENT_FDS");  // not for the programs it may start
  ::unsetenv("LD_PRELOAD");
  new Agent(in, out);  // lives as long as the program
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAgent)
