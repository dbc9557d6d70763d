// The folder dialog as a screen reader hears it: events on the accessibility
// bus, heard by another process (atspi_listener), after the keys a keyboard
// user presses.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "AtspiTestSession.h"
#include "FolderDialog.h"
#include "QStringPrinter.h"
#include "TempDir.h"

namespace {

using qen::test::AtspiSession;
using qen::test::HeardEvent;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Native(const std::string& path) { return QDir::toNativeSeparators(QDir::cleanPath(Q(path))); }

QModelIndex FindRow(frmGetQENPath& dlg, const QString& name) {
  QAbstractItemModel* model = dlg.dirGetPath->model();
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->index(row, 0).data(Qt::DisplayRole).toString() == name) return model->index(row, 0);
  return {};
}

class FolderDialogHeard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    session = qen::test::TheSession(&why);
    ASSERT_NE(session, nullptr) << "no accessibility session to listen in: " << why;
    temp.MakeDir("Game/System");
    temp.MakeDir("Game/Maps");
    temp.MakeDir("Game/Music Files");
    temp.Write("Game/readme.txt", "not a folder");
  }

  // Shows the dialog on a folder with the folder list focused, and waits
  // until the listener hears it: the bridge then sends what this process does.
  void Show(frmGetQENPath& dlg, const std::string& folder) {
    ASSERT_TRUE(dlg.SetPath(Q(temp.File(folder))));
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const size_t from = session->events().size();
    dlg.dirGetPath->setFocus(Qt::TabFocusReason);
    ASSERT_GE(session->WaitFor(from, [](const HeardEvent& e) {
      return e.type == "object:state-changed:focused" && e.detail1 == 1 && e.role == "list" && e.name == "Folder";
    }), 0) << "the folder list's focus was not heard:\n" << session->Transcript(from);
  }

  AtspiSession* session = nullptr;
  qen::test::TempDir temp;
};

// A sentinel: an event this process sends now and the listener hears after
// everything sent before it. Returns the index it was heard at.
long Sentinel(AtspiSession* session, QWidget* widget) {
  const size_t from = session->events().size();
  QAccessibleEvent renamed(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  const std::string name = widget->accessibleName().toStdString();
  return session->WaitFor(from, [&](const HeardEvent& e) {
    return e.type == "object:property-change:accessible-name" && e.name == name;
  });
}

bool FocusGained(const HeardEvent& e) { return e.type == "object:state-changed:focused" && e.detail1 == 1; }

// After Enter or Backspace refills the folder list, the item that is current
// now is announced as focused, by an object that still answers; and it is the
// last focus heard, so a screen reader ends on it.
TEST_F(FolderDialogHeard, EnterAndBackspaceAnnounceTheNewCurrentItem) {
  temp.MakeDir("Game/Spielstände Ærø/Grüße");
  frmGetQENPath dlg;
  Show(dlg, "Game");
  const QString up = ".. (the folder above)";
  struct Step {
    QString openRow;  // Enter on this row; empty: Backspace
    std::string opens;
  } steps[] = {
      {"Maps", "Game/Maps"},
      {"..", "Game"},
      {"Spielstände Ærø", "Game/Spielstände Ærø"},
      {"Grüße", "Game/Spielstände Ærø/Grüße"},
      {{}, "Game/Spielstände Ærø"},
      {{}, "Game"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.opens);
    const size_t from = session->events().size();
    if (step.openRow.isEmpty()) {
      QTest::keyClick(dlg.dirGetPath, Qt::Key_Backspace);
    } else {
      const QModelIndex row = FindRow(dlg, step.openRow);
      ASSERT_TRUE(row.isValid());
      dlg.dirGetPath->setCurrentIndex(row);
      QTest::keyClick(dlg.dirGetPath, Qt::Key_Return);
    }
    // The bridge holds a key until the registry has seen it: wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Path() == Native(temp.File(step.opens)); }, 30000)) << dlg.Path().toStdString();
    const size_t refilled = session->events().size();
    const long item = session->WaitFor(refilled, [&](const HeardEvent& e) {
      return FocusGained(e) && e.role == "list item" && e.name == up.toStdString() && e.Has("focused");
    });
    ASSERT_GE(item, 0) << "the new current item was not announced; heard:\n" << session->Transcript(from);
    const long end = Sentinel(session, dlg.cmdGetPathCancel);
    ASSERT_GT(end, item) << session->Transcript(from);
    for (long i = item + 1; i < end; ++i)
      EXPECT_FALSE(FocusGained(session->events()[i])) << "focus moved on after the announcement:\n"
                                                       << session->Transcript(from);
    // The open folder is the folder list's description.
    const std::string folders = "Folders in " + Native(temp.File(step.opens)).toStdString();
    EXPECT_GE(session->WaitFor(from, [&](const HeardEvent& e) {
      return e.type == "object:property-change:accessible-description" && e.role == "list" && e.description == folders;
    }), 0) << session->Transcript(from);
  }
}

// Choosing a drive refills the folder list while the drive list has the
// focus: the focus stays there for assistive technology too.
TEST_F(FolderDialogHeard, ARefillWhileTheFocusIsElsewhereLeavesTheFocusThere) {
  frmGetQENPath dlg;
  dlg.SetDrives({Q(temp.File("Game")), Q(temp.File("Game/Maps")), Q(temp.File("Game/System"))});
  Show(dlg, "Game");
  const size_t focused = session->events().size();
  dlg.drvGetPath->setFocus(Qt::TabFocusReason);
  ASSERT_GE(session->WaitFor(focused, [](const HeardEvent& e) { return FocusGained(e) && e.role == "combo box"; }), 0)
      << session->Transcript(focused);
  for (const std::string opens : {"Game/Maps", "Game/System"}) {
    const size_t from = session->events().size();
    QTest::keyClick(dlg.drvGetPath, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Path() == Native(temp.File(opens)); }, 30000)) << dlg.Path().toStdString();
    const long end = Sentinel(session, dlg.cmdGetPathCancel);
    ASSERT_GE(end, 0);
    for (long i = static_cast<long>(from); i < end; ++i)
      EXPECT_FALSE(FocusGained(session->events()[i])) << opens << ": the focus was said to move:\n"
                                                       << session->Transcript(from);
  }
}

// A typed path that opens a folder puts the focus in the folder list and
// announces its current item.
TEST_F(FolderDialogHeard, ATypedPathThatOpensAnnouncesTheCurrentItem) {
  temp.MakeDir("Game/Spielstände Ærø/Grüße");
  frmGetQENPath dlg;
  Show(dlg, "Game");
  dlg.txtGetPath->setFocus(Qt::ShortcutFocusReason);
  const size_t from = session->events().size();
  dlg.txtGetPath->setText(Q(temp.File("Game/Spielstände Ærø")));
  QTest::keyClick(dlg.txtGetPath, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.Path() == Native(temp.File("Game/Spielstände Ærø")); }, 30000));
  const long item = session->WaitFor(from, [&](const HeardEvent& e) {
    return FocusGained(e) && e.role == "list item" && e.name == ".. (the folder above)" && e.Has("focused");
  });
  ASSERT_GE(item, 0) << session->Transcript(from);
  const long end = Sentinel(session, dlg.cmdGetPathCancel);
  for (long i = item + 1; i < end; ++i) EXPECT_FALSE(FocusGained(session->events()[i])) << session->Transcript(from);
}

// A refused path is heard each time Enter is pressed, also when the same
// refusal repeats: an alert appears that says it, and the field the user
// stays in to correct the path says it as its description. The text on
// screen and the typed text stay as they were.
TEST_F(FolderDialogHeard, EveryRefusalOfATypedPathIsHeard) {
  frmGetQENPath dlg;
  Show(dlg, "Game");
  const QString missing = Q(temp.File("Game/Ördner"));
  const QString file = Q(temp.File("Game/readme.txt"));
  struct Case {
    QString typed;
    QString says;
  } cases[] = {
      {missing, "There is no folder " + Native(missing.toStdString()) + "."},
      {missing, "There is no folder " + Native(missing.toStdString()) + "."},  // Enter again, nothing changed
      {file, Native(file.toStdString()) + " is a file, not a folder."},
      {missing, "There is no folder " + Native(missing.toStdString()) + "."},
  };
  dlg.txtGetPath->setFocus(Qt::ShortcutFocusReason);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says.toStdString());
    const std::string says = c.says.toStdString();
    if (dlg.txtGetPath->text() != c.typed) dlg.txtGetPath->setText(c.typed);
    const size_t from = session->events().size();
    QTest::keyClick(dlg.txtGetPath, Qt::Key_Return);
    const long alert = session->WaitFor(from, [&](const HeardEvent& e) {
      return e.type == "object:state-changed:showing" && e.detail1 == 1 && e.role == "alert" && e.description == says &&
             e.Has("showing");
    });
    EXPECT_GE(alert, 0) << "no alert heard; heard:\n" << session->Transcript(from);
    const long field = session->WaitFor(from, [&](const HeardEvent& e) {
      return e.type == "object:property-change:accessible-description" && e.name == "Go to folder" &&
             e.description == says && e.Has("focused");
    });
    ASSERT_GE(field, 0) << "the focused field did not say it; heard:\n" << session->Transcript(from);
    EXPECT_EQ(dlg.lblGetPathError->text(), c.says);
    EXPECT_TRUE(dlg.lblGetPathError->isVisible());
    EXPECT_EQ(dlg.txtGetPath->text(), c.typed) << "the typed text is kept to be corrected";
    EXPECT_TRUE(dlg.txtGetPath->hasFocus());
    EXPECT_EQ(dlg.Path(), Native(temp.File("Game")));
  }
  // Correcting the path takes the refusal away, for the ear too.
  const size_t from = session->events().size();
  QTest::keyClick(dlg.txtGetPath, Qt::Key_Backspace);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.lblGetPathError->isHidden(); }, 30000));
  EXPECT_GE(session->WaitFor(from, [&](const HeardEvent& e) {
    return e.type == "object:property-change:accessible-description" && e.name == "Go to folder" &&
           e.description.find("There is no folder") == std::string::npos;
  }), 0) << session->Transcript(from);
  EXPECT_GE(session->WaitFor(from, [&](const HeardEvent& e) {
    return e.type == "object:state-changed:showing" && e.detail1 == 0 && e.role == "alert";
  }), 0) << session->Transcript(from);
}

}  // namespace
