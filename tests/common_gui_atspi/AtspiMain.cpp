// main() of the tests that listen to the folder dialog as a screen reader
// does: the session (AtspiSession.h) first, then a QApplication on the xcb
// platform with Qt's AT-SPI bridge switched on, then the tests. When the
// session cannot be had, every test fails with the reason (TheSession());
// listing the tests needs no session.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "AtspiTestSession.h"

namespace qen::test {

namespace {
AtspiSession* session = nullptr;
std::string problem;
}  // namespace

AtspiSession* TheSession(std::string* why) {
  if (why) *why = problem;
  return problem.empty() ? session : nullptr;
}

}  // namespace qen::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const bool listing = GTEST_FLAG_GET(list_tests);
  qen::test::AtspiSession session;
  qen::test::session = &session;
  if (listing) {
    qen::test::problem = "only listing";
  } else if (!session.Start(QEN_ATSPI_LISTENER, qen::test::kHeardEventTypes)) {
    qen::test::problem = session.why();
  }
  if (qen::test::problem.empty()) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    qputenv("QT_ACCESSIBILITY", "1");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  // The bridge finds the accessibility bus through the session bus, answer
  // by answer; it is active once connected.
  if (qen::test::problem.empty() && !QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000))
    qen::test::problem = "Qt's AT-SPI bridge did not connect to the accessibility bus";
  return RUN_ALL_TESTS();
}
