#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace klatkarz {

// SIGTERM and SIGHUP (a logout, `kill`) reach the program's event loop instead of ending it at
// once: `onSignal` gets the signal's number there, so the window can back up unsaved changes
// before the program ends. One instance at a time; the signals' previous handling comes back
// when it is destroyed.
class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;

 private:
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace klatkarz
