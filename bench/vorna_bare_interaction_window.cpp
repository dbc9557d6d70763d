// The floor of the interaction benchmark: a bare Qt Widgets window where each
// measured action of VORNA has its plain counterpart, built from Qt's own
// widgets with nothing behind them:
//   - a list whose items drag onto a button that then shows the item dropped;
//   - a button whose click changes its caption (a click that repaints one button);
//   - a second tab with a few controls, shown for the first time;
//   - a menu whose entry opens a dialog;
//   - a command on the menu bar that shows a message box.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kDragFormat = "application/x-qabstractitemmodeldatalist";

// A button that takes an item dropped from the list and shows its text.
class DropButton : public QPushButton {
 public:
  explicit DropButton(QWidget* parent) : QPushButton(QStringLiteral("Drop here"), parent) { setAcceptDrops(true); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasFormat(QLatin1String(kDragFormat))) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (event->mimeData()->hasFormat(QLatin1String(kDragFormat))) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    auto* list = qobject_cast<QListWidget*>(event->source());
    if (list == nullptr || list->currentItem() == nullptr) return;
    event->acceptProposedAction();
    setText(list->currentItem()->text());
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("frmBare"));
  window.setWindowTitle(QStringLiteral("bare"));

  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("mnuBar"));
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* open = file->addAction(QStringLiteral("&Open a dialog"));
  open->setObjectName(QStringLiteral("mnuDialog"));
  file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
  QAction* say = bar->addAction(QStringLiteral("&Say"));
  say->setObjectName(QStringLiteral("mnuSay"));
  QObject::connect(open, &QAction::triggered, &window, [&window] {
    QDialog dialog(&window);
    dialog.setObjectName(QStringLiteral("dlgBare"));
    dialog.setWindowTitle(QStringLiteral("A dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QStringLiteral("A bare dialog"), &dialog);
    text->setObjectName(QStringLiteral("lblBareDialog"));
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok);
    dialog.exec();
  });
  QObject::connect(say, &QAction::triggered, &window, [&window] {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("bare"), QStringLiteral("Done!"), QMessageBox::Ok, &window);
    box.setObjectName(QStringLiteral("msgBare"));
    box.exec();
  });

  auto* tabs = new QTabWidget(&window);
  tabs->setObjectName(QStringLiteral("tabBare"));
  auto* first = new QWidget;
  auto* list = new QListWidget(first);
  list->setObjectName(QStringLiteral("lstBare"));
  list->addItems({QStringLiteral("Amber"), QStringLiteral("Briar"), QStringLiteral("Cinder")});
  list->setDragEnabled(true);
  list->setGeometry(16, 16, 200, 120);
  auto* drop = new DropButton(first);
  drop->setObjectName(QStringLiteral("cmdDrop"));
  drop->setGeometry(260, 16, 120, 60);
  auto* click = new QPushButton(QStringLiteral("Click"), first);
  click->setObjectName(QStringLiteral("cmdClick"));
  click->setGeometry(260, 100, 120, 40);
  QObject::connect(click, &QPushButton::clicked, click, [click] {
    click->setText(click->text() == QLatin1String("Click") ? QStringLiteral("Clicked") : QStringLiteral("Click"));
  });
  tabs->addTab(first, QStringLiteral("First"));

  // The second tab: a list with a few rows and some controls beside it.
  auto* second = new QWidget;
  second->setObjectName(QStringLiteral("tabBareSecond"));
  auto* rows = new QTreeWidget(second);
  rows->setObjectName(QStringLiteral("lstBareRows"));
  rows->setColumnCount(3);
  rows->setHeaderLabels({QStringLiteral("Key"), QStringLiteral("Type"), QStringLiteral("Bind")});
  for (int r = 0; r < 12; ++r)
    rows->addTopLevelItem(new QTreeWidgetItem(
        QStringList{QStringLiteral("Key %1").arg(r + 1), QStringLiteral("Command"), QStringLiteral("None")}));
  rows->setGeometry(16, 16, 700, 220);
  auto* combo = new QComboBox(second);
  combo->addItems({QStringLiteral("Command"), QStringLiteral("Artifact")});
  combo->setGeometry(16, 250, 160, 26);
  auto* check = new QCheckBox(QStringLiteral("Advanced"), second);
  check->setGeometry(200, 250, 160, 26);
  tabs->addTab(second, QStringLiteral("Second"));

  window.setCentralWidget(tabs);
  window.resize(768, 509);
  window.show();
  return app.exec();
}
