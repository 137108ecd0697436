#include "dialogs/qt_message_boxes.h"

#include <QEvent>
#include <optional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace klatkarz {
namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Keeps a box centred on its window while the window moves or grows, until the box itself is
// moved by the user. A window still being laid out when a question comes up (a video named on the
// command line grows and moves it once the player knows the picture's size) would otherwise
// leave the box where the window used to be.
class FollowWindow : public QObject {
 public:
  FollowWindow(QMessageBox& box, QWidget& window) : box_(box), window_(window) {
    window_.installEventFilter(this);
  }
  ~FollowWindow() override { window_.removeEventFilter(this); }
  FollowWindow(const FollowWindow&) = delete;
  FollowWindow& operator=(const FollowWindow&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool windowChanged = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched != &window_ || !windowChanged || !box_.isVisible() || !following_)
      return false;
    // Where the box stood after its last placement; anywhere else, the user has moved it.
    if (placed_ && box_.pos() != *placed_) {
      following_ = false;
      return false;
    }
    const QRect over = window_.frameGeometry();
    const QSize size = box_.frameGeometry().size();
    box_.move(over.center() - QPoint(size.width() / 2, size.height() / 2));
    placed_ = box_.pos();
    return false;
  }

 private:
  QMessageBox& box_;
  QWidget& window_;
  std::optional<QPoint> placed_;
  bool following_ = true;
};

}  // namespace

MessageAnswer QtMessageBoxes::Show(const std::string& caption, const std::string& text,
                                   MessageIcon icon, MessageButtons buttons) {
  // A question asked in the middle of long work is answered with the ordinary pointer.
  struct ArrowWhileAsking {
    const bool busy = QApplication::overrideCursor() != nullptr;
    ArrowWhileAsking() {
      if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking() {
      if (busy)
        QApplication::restoreOverrideCursor();
    }
  } arrow;
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
  QMessageBox box(ToQt(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  std::optional<FollowWindow> follow;
  if (parent)
    follow.emplace(box, *parent->window());
  if (buttons == MessageButtons::Ok) {
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
  }
  QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  if (buttons == MessageButtons::YesNo) {
    box.setEscapeButton(no);
  } else {
    QPushButton* cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
  }
  box.exec();
  if (box.clickedButton() == yes)
    return MessageAnswer::Yes;
  if (box.clickedButton() == no || buttons == MessageButtons::YesNo)
    return MessageAnswer::No;
  return MessageAnswer::Cancel;
}

}  // namespace klatkarz
