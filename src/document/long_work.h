#pragma once

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;
class QWidget;

namespace klatkarz {

// What the user sees while a command works on the document: the busy cursor at once, and a
// progress bar over `window` once the work has lasted `showAfterMs` and reports progress. Both go
// when the object does.
class LongWork {
 public:
  static constexpr int kShowAfterMs = 500;

  explicit LongWork(QWidget& window, int showAfterMs = kShowAfterMs);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // `done` of `total` parts of the work are done.
  void Progress(int done, int total);
  // The bar, once shown; for tests.
  QProgressDialog* Bar() const { return bar_.get(); }

 private:
  QWidget& window_;
  const int showAfterMs_;
  QElapsedTimer clock_;
  std::unique_ptr<QProgressDialog> bar_;
};

}  // namespace klatkarz
