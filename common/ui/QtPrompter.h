#pragma once
// The Prompter that shows real dialogs: message boxes, open and save dialogs,
// the one-line input box and the folder dialog.
#include <QPointer>
#include <QStringList>

#include "FolderDialog.h"
#include "Prompter.h"

class QFileDialog;
class QWidget;

namespace qen {

// "All Files (*.*)|*.*|Config Files (*.cfg)|*.cfg" (pairs of description and
// patterns, patterns separated by ';') in Qt's form, one "Description
// (patterns)" per pair. "*.*" means every file, as it does on Windows.
QStringList ToQtNameFilters(const std::string& filter);

class QtPrompter : public Prompter {
 public:
  QtPrompter(QWidget* parent, FolderDialogVariant variant);
  ~QtPrompter() override;
  QtPrompter(const QtPrompter&) = delete;
  QtPrompter& operator=(const QtPrompter&) = delete;

  MsgAnswer Message(const std::string& text, const std::string& title, MsgIcon icon,
                    MsgButtons buttons) override;
  std::size_t Choose(const std::string& text, const std::string& title, MsgIcon icon,
                     const std::vector<std::string>& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string PickFolder() override;

  // The folder dialog, created on first use and kept (hidden) afterwards.
  frmGetQENPath* FolderDialog();
  // The common open and save dialog, created on first use and kept.
  QFileDialog* FileDialog();

 private:
  std::optional<std::string> RunFileDialog(const FileDialogSpec& spec, bool save);

  QPointer<QWidget> parent_;
  FolderDialogVariant variant_;
  QPointer<frmGetQENPath> folderDialog_;
  QPointer<QFileDialog> fileDialog_;
  QString lastFile_;  // full path of the last file chosen, offered again
};

}  // namespace qen
