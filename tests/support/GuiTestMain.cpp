// main() for GUI test programs: the offscreen platform unless the caller chose
// one, a QApplication, then the tests. The test framework takes its own
// switches first, so the application's arguments are those a program gets.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
