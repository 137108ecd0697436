/*
 * Gives the test program its QApplication, built on first use, and whole-file reads and writes of
 * raw bytes.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

namespace klatkarz::testing {

QApplication& App() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // The platform variable has to be set before the constructor reads it, and argc is static
  // because QApplication keeps a reference to it.
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace klatkarz::testing
