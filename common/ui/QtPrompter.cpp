/*
 * Shows the program's questions and messages as modal Qt dialogs, taking and giving UTF-8 text
 * while Qt works in QString. Message boxes and the input box are built for one call and go with
 * it. The file and folder dialogs are made on first use and kept, so each later use starts from
 * what the earlier one left, and RunFileDialog has to set every option that differs between calls.
 * A cancelled file or input dialog gives no value, a cancelled folder dialog an empty text.
 */
#include "QtPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

#include "Cp1252.h"

namespace qen {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Text typed into the input box ends up in Windows-1252 files: refuse what
// that code page cannot hold instead of writing question marks later.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // There is no intermediate state: the whole text is checked at each edit, so a paste with one
    // character that does not fit is refused entirely.
    return FitsCp1252(ToUtf8(input)) ? Acceptable : Invalid;
  }
};

}  // namespace

// Turns a filter of description and pattern pairs parted by '|' into Qt's form, one text per pair.
// "Text (*.txt)|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv)" and "All (*)". A blank filter
// gives an empty list, and a description without patterns gets "*".
QStringList ToQtNameFilters(const std::string& filter) {
  QStringList result;
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  if (parts.size() == 1 && parts.front().trimmed().isEmpty()) return result;
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QString patternField = i + 1 < parts.size() ? parts[i + 1] : QString();
    if (description.isEmpty() && patternField.trimmed().isEmpty()) continue;  // a closing '|'
    QStringList patterns;
    for (const QString& piece : patternField.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString pattern = piece.trimmed();
      if (pattern.isEmpty()) continue;
      // In Qt "*.*" matches only names with a dot, so files without an extension would be hidden.
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
      if (!patterns.contains(pattern)) patterns << pattern;
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // Qt takes the patterns from the parentheses, so the description's own
    // "(*.*)" gives way to the converted list.
    description.remove(trailingPatterns);
    // A description that was nothing but its parentheses is empty by now; the patterns stand in as
    // its name.
    if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
    // The arg() call with two texts fills both places in one pass, so a "%2" inside the
    // description is not taken for a place.
    result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  return result;
}

QtPrompter::QtPrompter(QWidget* parent, FolderDialogVariant variant) : parent_(parent), variant_(variant) {}

QtPrompter::~QtPrompter() {
  // Either pointer is null if its dialog was never asked for; deleting null does nothing.
  delete folderDialog_.data();
  delete fileDialog_.data();
}

MsgAnswer QtPrompter::Message(const std::string& text, const std::string& title, MsgIcon icon,
                              MsgButtons buttons) {
  QMessageBox box(parent_);
  box.setObjectName(QStringLiteral("msgPrompter"));
  box.setIcon(ToQtIcon(icon));
  // Without this Qt guesses the format, and a message that looks like HTML would be shown as
  // markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(text));
  box.setWindowTitle(FromUtf8(title));  // an empty title stays empty
  if (buttons == MsgButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and closing the box by its frame count as this button, so leaving the question
    // unanswered means No.
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  box.exec();
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgAnswer::Yes : MsgAnswer::No;
}

std::size_t QtPrompter::Choose(const std::string& text, const std::string& title, MsgIcon icon,
                               const std::vector<std::string>& buttons) {
  QMessageBox box(parent_);
  box.setObjectName(QStringLiteral("msgPrompter"));
  box.setIcon(ToQtIcon(icon));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(text));
  box.setWindowTitle(FromUtf8(title));
  std::vector<QPushButton*> shown;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The first button accepts, the last rejects and those between are plain actions; a single
    // button takes the first case. Qt may order buttons by role, so the shown order can differ
    // from the caller's.
    const QMessageBox::ButtonRole role = i == 0                    ? QMessageBox::AcceptRole
                                         : i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                   : QMessageBox::ActionRole;
    shown.push_back(box.addButton(FromUtf8(buttons[i]), role));
  }
  // Without buttons no box is shown, and 0 is then not an index into the caller's list.
  if (shown.empty()) return 0;
  // The last button is both default and escape, so Enter and Esc lead to the same answer; callers
  // should put the harmless choice last.
  box.setDefaultButton(shown.back());
  box.setEscapeButton(shown.back());
  box.exec();
  // Answers with the caller's index by comparing pointers, whatever order the buttons were shown
  // in.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (box.clickedButton() == shown[i]) return i;
  return shown.size() - 1;
}

QFileDialog* QtPrompter::FileDialog() {
  if (!fileDialog_) {
    fileDialog_ = new QFileDialog(parent_);
    fileDialog_->setObjectName(QStringLiteral("diaCommDial"));
    fileDialog_->setDefaultSuffix(QString());  // a name typed without extension stays so
  }
  return fileDialog_;
}

std::optional<std::string> QtPrompter::RunFileDialog(const FileDialogSpec& spec, bool save) {
  QFileDialog* dialog = FileDialog();
  // One dialog serves both opening and saving, so mode, overwrite question, title and filters are
  // set anew each time; otherwise the last call's would remain.
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !spec.overwritePrompt);
  dialog->setDefaultSuffix(QString());
  QString title = FromUtf8(spec.title);
  if (title.isEmpty())
    title = save ? QCoreApplication::translate("QFileDialog", "Save As")
                 : QCoreApplication::translate("QFileDialog", "Open");
  dialog->setWindowTitle(title);

  const QStringList filters = ToQtNameFilters(spec.filter);
  dialog->setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("All Files (*)")} : filters);
  if (!filters.isEmpty()) {
    // filterIndex counts from 1: with three filters, 2 selects filters[1], while 0 or 4 falls back
    // to the first.
    const qsizetype index = spec.filterIndex >= 1 && spec.filterIndex <= filters.size() ? spec.filterIndex - 1 : 0;
    dialog->selectNameFilter(filters[index]);
  }

  // A name from the caller wins; otherwise the file chosen last, by opening or saving, is offered
  // again.
  if (!spec.initialName.empty())
    dialog->selectFile(FromUtf8(spec.initialName));
  else if (!lastFile_.isEmpty())
    dialog->selectFile(lastFile_);

  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  // Remembered only after a choice, so Cancel keeps the earlier file. It stays in Qt's '/' form
  // for selectFile; only the answer gets native separators.
  lastFile_ = chosen.front();
  return ToUtf8(QDir::toNativeSeparators(lastFile_));
}

std::optional<std::string> QtPrompter::OpenFile(const FileDialogSpec& spec) { return RunFileDialog(spec, false); }

std::optional<std::string> QtPrompter::SaveFile(const FileDialogSpec& spec) { return RunFileDialog(spec, true); }

std::optional<std::string> QtPrompter::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  QInputDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("dlgInputBox"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(FromUtf8(title));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(defaultText));
  // QInputDialog has no call to set a validator, so its own line edit is looked up among its
  // children. The edit becomes the validator's parent and deletes it.
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    edit->setValidator(new Cp1252Validator(edit));
    edit->setAccessibleName(FromUtf8(prompt));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToUtf8(dialog.textValue());
}

frmGetQENPath* QtPrompter::FolderDialog() {
  if (!folderDialog_) folderDialog_ = new frmGetQENPath(parent_, variant_);
  return folderDialog_;
}

std::string QtPrompter::PickFolder() {
  frmGetQENPath* dialog = FolderDialog();
  // The result of exec() is not needed: Tag already tells OK from Cancel, being empty after
  // Cancel.
  dialog->exec();
  return ToUtf8(dialog->Tag);
}

}  // namespace qen
