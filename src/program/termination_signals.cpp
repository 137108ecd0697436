/*
 * Turns SIGTERM and SIGHUP into calls on the Qt event loop. The handler sends the signal's number
 * as one byte through a socket pair, and a notifier on the other end reads it and calls
 * `onSignal_`. The pair is global because a signal handler gets no object to find it through.
 */
#include "program/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace klatkarz {

namespace {

// The handler may only write to a descriptor; the event loop reads the signal's number there.
int signalPipe[2] = {-1, -1};
struct sigaction previousTerm {};
struct sigaction previousHangUp {};

void OnSignal(int signal) {
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &number, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
    return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) == 1 && onSignal_)
      onSignal_(number);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &previousTerm);
  ::sigaction(SIGHUP, &action, &previousHangUp);
}

TerminationSignals::~TerminationSignals() {
  // Without a notifier no handler was installed. Otherwise the old handlers return before the
  // descriptors close, so OnSignal never writes to a closed one.
  if (notifier_ == nullptr)
    return;
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::sigaction(SIGHUP, &previousHangUp, nullptr);
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace klatkarz
