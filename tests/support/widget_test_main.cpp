#include <gtest/gtest.h>

#include <QApplication>

// Widgets need an application object for the whole run.
int main(int argc, char** argv) {
  // Also when ctest lists the tests: no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
