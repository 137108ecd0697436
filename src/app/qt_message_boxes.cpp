/*
 * Shows a modal message box with Polish button captions and turns the button that closed it into a
 * MessageAnswer. The buttons are added by hand, so the answer comes from comparing clickedButton()
 * with the pointers kept here, not from the result of exec().
 */
#include "app/qt_message_boxes.h"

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

}  // namespace

MessageAnswer QtMessageBoxes::Show(const std::string& caption, const std::string& text,
                                   MessageIcon icon, MessageButtons buttons) {
  // A box raised while a modal dialog is open belongs to that dialog; otherwise it belongs to the
  // parent given to this object.
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
  QMessageBox box(ToQt(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, parent);
  // Qt would otherwise guess the format, and a text that looks like markup would be rendered
  // instead of shown as written.
  box.setTextFormat(Qt::PlainText);
  if (buttons == MessageButtons::Ok) {
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
  }
  QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes)
    return MessageAnswer::Yes;
  if (box.clickedButton() == no)
    return MessageAnswer::No;
  // Anuluj, Escape and closing the box all end here, since cancel is the escape button.
  return MessageAnswer::Cancel;
}

}  // namespace klatkarz
