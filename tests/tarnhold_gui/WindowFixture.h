#pragma once
// frmMain over a copy of the sample game, offscreen, with a scripted prompter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "ScriptedPrompter.h"
#include "RecordingStarter.h"
#include "TarnholdTestSupport.h"
#include "frmMain.h"

namespace tarnhold::test {

class WindowTest : public ::testing::Test {
 protected:
  GameCopy copy;
  qen::ScriptedPrompter prompter;
  RecordingStarter starter;
  int quits = 0;
  int shutDownMilliseconds = 20;  // how long the closing notice shows
  std::unique_ptr<frmMain> window;

  // Opens the window; with a stored game folder unless told otherwise.
  void Open(bool storedFolder = true, ProcessStarter* useStarter = nullptr, bool ownStarter = false) {
    if (storedFolder) copy.temp.Write("app/Tarnhold.ini", "\"" + copy.game + "\"\r\n");
    frmMain::Options options;
    options.programFolder = copy.app;
    options.prompter = &prompter;
    options.starter = ownStarter ? nullptr : (useStarter ? useStarter : &starter);
    options.quit = [this] { ++quits; };
    options.shutDownMilliseconds = shutDownMilliseconds;
    window = std::make_unique<frmMain>(options);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  const ServerSettings& S() { return window->core().Controls().Settings(); }

  static QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  // Empties a line edit the way a user would: select all, Backspace.
  static void ClearByKeys(QLineEdit* edit) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
  }
};

}  // namespace tarnhold::test
