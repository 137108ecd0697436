/*
 * Gives the program tests the running application and reads and writes whole files for them.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

namespace klatkarz::testing {

QApplication& App() {
  return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT leaves just this function; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace klatkarz::testing
