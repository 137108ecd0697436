#include "program/termination_signals.h"

#include <gtest/gtest.h>

#include <QTest>
#include <csignal>
#include <vector>

namespace klatkarz {
namespace {

// The signals that end the program on a logout or a kill reach the event loop, one by one.
TEST(TerminationSignals, TermAndHangUpReachTheEventLoop) {
  std::vector<int> received;
  {
    TerminationSignals termination([&received](int signal) { received.push_back(signal); });
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 2000));
  }
  EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGHUP}));
}

}  // namespace
}  // namespace klatkarz
