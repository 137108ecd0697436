/*
 * Takes over drags that carry local files: they are accepted as copies, and the dropped paths are
 * handed to the callback after the drop event has ended. Everything else goes on to the watched
 * widget.
 */
#include "document/file_drop_filter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

namespace klatkarz {
namespace {

// Missing data gives an empty list, as does data without URLs. Other URLs are left out, so a file
// dropped together with a web link yields one path.
QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls())
    return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile())
      paths << url.toLocalFile();
  }
  return paths;
}

}  // namespace

FileDropFilter::FileDropFilter(QObject* parent, std::function<void(const QStringList&)> open)
    : QObject(parent), open_(std::move(open)) {}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (LocalFiles(drag->mimeData()).isEmpty())
        break;
      // A copy, whatever action was proposed, so the source is not told that its files were moved.
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = LocalFiles(drop->mimeData());
      if (paths.isEmpty())
        break;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The source of the drag waits for this event to end: its questions come after.
      QMetaObject::invokeMethod(
          this, [this, paths] { open_(paths); }, Qt::QueuedConnection);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace klatkarz
