// The path box in the window: a folder outside the code page, chosen with
// "..", survives keys typed into the box.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "GamePaths.h"
#include "WindowFixture.h"

namespace tarnhold {
namespace {

using test::WindowTest;

// A key that types text the keyboard helpers cannot name (a letter outside ASCII).
void TypeText(QWidget* w, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

TEST_F(WindowTest, BackspaceInAFolderOutsideTheCodePageKeepsItsLetters) {
  const char sep = qen::PathSeparator();
  const std::string folder = copy.temp.File("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") + sep;  // "Игры"
  qen::test::CopyTree(qen::test::SampleGameDir(), folder);
  Open(false);
  prompter.folders.push_back(folder);
  window->cmdGetPath->click();
  ASSERT_EQ(window->txtQenPath->text().toStdString(), folder);
  ASSERT_EQ(window->cboArenaSelectMap->count(), 4);

  window->txtQenPath->setFocus();
  QTest::keyClick(window->txtQenPath, Qt::Key_End);
  QTest::keyClick(window->txtQenPath, Qt::Key_Backspace);
  std::string bare = folder;
  bare.pop_back();
  EXPECT_EQ(window->txtQenPath->text().toStdString(), bare);
  EXPECT_EQ(S().GameFolder, bare);
  EXPECT_EQ(window->cboArenaSelectMap->count(), 4);
  EXPECT_EQ(window->cboCitadelSelectMap->count(), 2);

  // Typed back, letters outside the code page included.
  TypeText(window->txtQenPath, QString(QChar(sep)));
  TypeText(window->txtQenPath, QString::fromUtf8("\xD0\xB8"));
  EXPECT_EQ(window->txtQenPath->text().toStdString(), folder + "\xD0\xB8");
  EXPECT_EQ(S().GameFolder, folder + "\xD0\xB8");
  EXPECT_TRUE(prompter.Messages().empty());
}

}  // namespace
}  // namespace tarnhold
