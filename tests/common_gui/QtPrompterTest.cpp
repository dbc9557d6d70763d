// The Qt Prompter: message boxes, the common file dialog, the input box and
// the folder dialog, each driven while it runs modally.
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "QStringPrinter.h"

#include "ModalHelper.h"
#include "QtPrompter.h"
#include "TempDir.h"

namespace {

using qen::FolderDialogVariant;
using qen::MsgAnswer;
using qen::MsgButtons;
using qen::MsgIcon;
using qen::QtPrompter;
using qen::test::WhenModal;

// Two caption and pattern pairs. A spec counts the pairs from 1, so filter index 2 picks the
// Config entry.
const char kCfgFilter[] = "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg";

// The form in which paths are compared: cleaned first, so a doubled or trailing slash does not
// make two names of one folder differ, then written with the platform's separators.
QString Native(const std::string& path) { return QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(path))); }

// Types characters one key event each, as a keyboard layout would send them.
void TypeText(QWidget* target, const QString& text) {
  // The character travels in the event's text and not as a key code, so one without a plain key,
  // such as the euro sign, can be typed too. sendEvent returns after the widget has handled the
  // event, so the caller can check the field at once.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
  }
}

// Each row holds one rule of the conversion: "*.*" becomes "*", semicolons become spaces, a
// pattern already written in the caption is replaced and not repeated, a bar at the end adds no
// entry, blanks around patterns go, and a caption without a pattern matches everything.
TEST(FilterConversion, BarSeparatedPairsBecomeQtNameFilters) {
  struct Case {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {kCfgFilter, {"All Files (*)", "Config Files (*.cfg)"}},
      {"Arena Config (*.are)|*.are", {"Arena Config (*.are)"}},
      {"Server Configs|*.are;*.cit", {"Server Configs (*.are *.cit)"}},
      {"Maps|*.qen|", {"Maps (*.qen)"}},
      {"Text (*.TXT)| *.txt ; *.log ", {"Text (*.txt *.log)"}},
      {"Anything|", {"Anything (*)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(qen::ToQtNameFilters(c.filter), c.expected) << c.filter;
}

// The converted "All Files" entry lets a file without extension through, as
// "*.*" does on Windows; the Config entry does not.
TEST(FilterConversion, ConvertedPatternsMatchLikeTheOriginals) {
  const QStringList filters = qen::ToQtNameFilters(kCfgFilter);
  ASSERT_EQ(filters.size(), 2);
  // Stands in for the dialog's own matching: a name passes when one of the patterns fits the whole
  // of it, in upper or lower case.
  const auto matches = [](const QString& filter, const QString& name) {
    // Takes what follows the last opening bracket and drops the closing one: "Config Files
    // (*.cfg)" gives "*.cfg". Starting from the last bracket keeps brackets inside a caption out
    // of the patterns.
    const QString inside = filter.section('(', -1).chopped(1);
    for (const QString& pattern : inside.split(' ', Qt::SkipEmptyParts))
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                             QRegularExpression::CaseInsensitiveOption)
              .match(name)
              .hasMatch())
        return true;
    return false;
  };
  EXPECT_TRUE(matches(filters[0], "myconf"));
  EXPECT_TRUE(matches(filters[0], "a.cfg"));
  EXPECT_TRUE(matches(filters[1], "A.CFG"));
  EXPECT_FALSE(matches(filters[1], "myconf"));
}

// One box per row, each with a prompter of its own. Escape has to give the answer that changes
// nothing: No where the buttons are Yes and No, and Ok where Ok is the only one.
TEST(QtPrompterMessage, TitleTextIconButtonsAndAnswer) {
  struct Case {
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
    QMessageBox::StandardButton press;  // NoButton: press Esc
    QMessageBox::Icon shownIcon;
    MsgAnswer answer;
  } cases[] = {
      {"", MsgIcon::Critical, MsgButtons::Ok, QMessageBox::Ok, QMessageBox::Critical, MsgAnswer::Ok},
      {"VORNA", MsgIcon::None, MsgButtons::Ok, QMessageBox::Ok, QMessageBox::NoIcon, MsgAnswer::Ok},
      {"Save?", MsgIcon::None, MsgButtons::YesNo, QMessageBox::Yes, QMessageBox::NoIcon, MsgAnswer::Yes},
      {"Export?", MsgIcon::Question, MsgButtons::YesNo, QMessageBox::No, QMessageBox::Question, MsgAnswer::No},
      {"Tarnhold", MsgIcon::Exclamation, MsgButtons::YesNo, QMessageBox::NoButton, QMessageBox::Warning, MsgAnswer::No},
      {"Info", MsgIcon::Information, MsgButtons::Ok, QMessageBox::NoButton, QMessageBox::Information, MsgAnswer::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    QtPrompter prompter(nullptr, FolderDialogVariant::Vorna);
    // No row uses this title, so if the box is never looked at, the title check below fails
    // instead of passing by chance.
    QString title = "not looked at", text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Queued before the call below, because Message returns only after the box is answered. The
    // box is driven from inside its own event loop.
    WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A failed ASSERT leaves only this lambda, not the test. WhenModal then closes the dialog,
      // so Message still returns and the checks after it run.
      ASSERT_NE(box, nullptr);
      // Copied out while the box is up and compared after Message has returned, when the box need
      // not exist any more.
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(c.press)->click();
    });
    // The angle brackets show that the text reaches the box as it was given, and is not escaped on
    // the way.
    const MsgAnswer answer = prompter.Message("Error writing to <user.ini>", c.title, c.icon, c.buttons);
    EXPECT_EQ(title.toStdString(), c.title);
    EXPECT_EQ(text, "Error writing to <user.ini>");
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttons, c.buttons == MsgButtons::Ok ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                   : QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, c.answer);
  }
}

// Choose answers with the position of the pressed caption in the list it was given: 0 for Export,
// 1 for Reload, 2 for Cancel. Escape and Enter must both give 2.
TEST(QtPrompterChoice, OwnCaptionsTheLastIsDefaultAndTakesEscape) {
  const std::vector<std::string> buttons = {"Export", "Reload", "Cancel"};
  struct Case {
    int press;  // -1: Escape, -2: Enter (the default button)
    std::size_t answer;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 2}, {-2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    QtPrompter prompter(nullptr, FolderDialogVariant::Vorna);
    QStringList captions;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      QList<QAbstractButton*> shown = box->buttons();
      // In the order they were given, whatever order the platform lays them out in.
      std::vector<QAbstractButton*> ordered;
      // A caption without a button is left out, so this list can be shorter than the one given.
      // The bounds check below then presses nothing, WhenModal closes the box, and the comparison
      // of captions reports what was lacking.
      for (const std::string& caption : buttons)
        for (QAbstractButton* b : shown)
          if (b->text().toStdString() == caption) ordered.push_back(b);
      for (QAbstractButton* b : ordered) captions << b->text();
      if (c.press == -1)
        QTest::keyClick(box, Qt::Key_Escape);
      else if (c.press == -2)
        QTest::keyClick(box, Qt::Key_Return);
      else if (static_cast<std::size_t>(c.press) < ordered.size())
        ordered[static_cast<std::size_t>(c.press)]->click();
    });
    const std::size_t answer = prompter.Choose("User.ini was changed", "VORNA", MsgIcon::Exclamation, buttons);
    EXPECT_EQ(captions, QStringList({"Export", "Reload", "Cancel"}));
    EXPECT_EQ(title, "VORNA");
    EXPECT_EQ(text, "User.ini was changed");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(QtPrompterFiles, SaveDialogFiltersOverwritePromptAndNoAddedExtension) {
  qen::test::TempDir temp;
  QtPrompter prompter(nullptr, FolderDialogVariant::Vorna);
  // A name without an extension, chosen under the "*.cfg" filter: it has to come back without
  // ".cfg" added. The test never writes the file, so accepting the dialog meets nothing to
  // overwrite.
  const QString target = QString::fromStdString(temp.File("myconf"));

  // Kept from the first run to prove that the second run shows the same dialog object.
  QFileDialog* seen = nullptr;
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    seen = dialog;
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"All Files (*)", "Config Files (*.cfg)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "Config Files (*.cfg)");
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    EXPECT_FALSE(dialog->windowTitle().isEmpty());
    // The folder is set before the name is typed, since a bare name is taken relative to the
    // folder the dialog shows.
    dialog->setDirectory(QString::fromStdString(temp.path()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("myconf");
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs, with its checks of the typed name.
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  qen::FileDialogSpec spec{kCfgFilter, 2, true, "", ""};
  const auto chosen = prompter.SaveFile(spec);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromStdString(*chosen), QDir::toNativeSeparators(target));

  // The same dialog again: it offers the last name, and this time no
  // overwrite prompt and the first filter.
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, seen);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*)");
    EXPECT_EQ(QDir::toNativeSeparators(dialog->selectedFiles().value(0)), QDir::toNativeSeparators(target));
    dialog->reject();
  });
  // Changed after WhenModal is queued but before SaveFile shows the dialog, so the checks above
  // see the new values: entry 1 is "All Files".
  spec.filterIndex = 1;
  spec.overwritePrompt = false;
  EXPECT_FALSE(prompter.SaveFile(spec).has_value());
  EXPECT_EQ(prompter.FileDialog(), seen);
}

TEST(QtPrompterFiles, OpenDialogGivesTheChosenFileAndTitle) {
  qen::test::TempDir temp;
  // The file has to exist: in ExistingFile mode the dialog does not accept a name it cannot find.
  temp.Write("Sub/old.cfg", "x");
  QtPrompter prompter(nullptr, FolderDialogVariant::Tarnhold);
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->windowTitle(), "Load Arena Config");
    EXPECT_EQ(dialog->selectedNameFilter(), "Arena Config (*.are)");
    dialog->selectFile(QString::fromStdString(temp.File("Sub/old.cfg")));
    static_cast<QDialog*>(dialog)->accept();
  });
  // An index past the list falls back to the first entry.
  const auto chosen = prompter.OpenFile({"Arena Config (*.are)|*.are", 5, false, "Load Arena Config", ""});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromStdString(*chosen), Native(temp.File("Sub/old.cfg")));
}

TEST(QtPrompterInput, PromptTitleDefaultAndCodePage) {
  QtPrompter prompter(nullptr, FolderDialogVariant::Vorna);
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "Enter the display name:");
    EXPECT_EQ(dialog->windowTitle(), "Add Artifact");
    EXPECT_EQ(dialog->textValue(), "Fireball");
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    // U+0416 is a Cyrillic letter with no place in Windows-1252, while the accented e and the euro
    // sign have one. Only the refused character is lost, and typing goes on after it. The text is
    // sent as key events because setText would go past the checks made on typed input.
    TypeText(edit, QString::fromUtf8("Fire\u0416ball \u00e9\u20ac"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("Fireball \u00e9\u20ac")) << "a character outside Windows-1252 is refused";
    dialog->accept();
  });
  const auto typed = prompter.InputBox("Enter the display name:", "Add Artifact", "Fireball");
  ASSERT_TRUE(typed.has_value());
  // The answer is UTF-8, although the allowed characters are those of Windows-1252: the accented e
  // is C3 A9 and the euro sign E2 82 AC.
  EXPECT_EQ(*typed, "Fireball \xC3\xA9\xE2\x82\xAC");

  // Cancel gives no value at all, not the default text, so a caller can tell it from an answer.
  WhenModal([&](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(prompter.InputBox("Enter the display name:", "Add Artifact", "x").has_value());
}

// The folder dialog through the Prompter: first on the current folder, then
// hidden and reused, so it shows the folder left last time, even after Cancel.
TEST(QtPrompterFolder, ReopensOnTheLastFolderShown) {
  for (FolderDialogVariant variant : {FolderDialogVariant::Vorna, FolderDialogVariant::Tarnhold}) {
    qen::test::TempDir temp;
    temp.MakeDir("Game/System");
    // The current folder belongs to the whole process. It is put back as soon as the first dialog
    // has closed, for the sake of later tests, and so that the second dialog cannot get its folder
    // from there.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(temp.path())));
    QtPrompter prompter(nullptr, variant);

    QString firstShown;
    WhenModal([&](QWidget* w) {
      auto* dialog = qobject_cast<frmGetQENPath*>(w);
      ASSERT_NE(dialog, nullptr);
      firstShown = dialog->Path();
      // Moves to Game and then cancels: the answer is empty, but the dialog keeps Game, which is
      // what the second run must show.
      dialog->SetPath(QString::fromStdString(temp.File("Game")));
      dialog->cmdGetPathCancel->click();
    });
    EXPECT_EQ(prompter.PickFolder(), "");
    QDir::setCurrent(before);
    EXPECT_EQ(firstShown, Native(temp.path()));

    // The prompter hands out the dialog it keeps, hidden between calls. The pointer is used in
    // both runs below and after the last one.
    frmGetQENPath* dialog = prompter.FolderDialog();
    QString secondShown;
    WhenModal([&](QWidget* w) {
      EXPECT_EQ(w, dialog);
      secondShown = dialog->Path();
      dialog->SetPath(QString::fromStdString(temp.File("Game/System")));
      dialog->cmdGetPathOK->click();
    });
    EXPECT_EQ(QString::fromStdString(prompter.PickFolder()), Native(temp.File("Game/System")));
    EXPECT_EQ(secondShown, Native(temp.File("Game")));

    // Closing by the frame answers as Cancel does.
    WhenModal([&](QWidget* w) { w->close(); });
    EXPECT_EQ(prompter.PickFolder(), "");
    // The folder confirmed in the second run is still there after the frame was closed, just as
    // Game was after Cancel.
    EXPECT_EQ(dialog->Path(), Native(temp.File("Game/System")));
  }
}

}  // namespace
