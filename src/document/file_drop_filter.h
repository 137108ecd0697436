#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace klatkarz {

// Files dropped on the widgets it watches are opened through `open` (their local paths, in the
// order dropped) instead of reaching the widget, which would write their names into the text.
// A drop without files (text) goes on to the widget as before.
class FileDropFilter : public QObject {
  Q_OBJECT

 public:
  FileDropFilter(QObject* parent, std::function<void(const QStringList&)> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QStringList&)> open_;
};

}  // namespace klatkarz
