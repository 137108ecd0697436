#pragma once

#include "commands/message_boxes.h"

class QWidget;

namespace klatkarz {

// Message boxes shown as QMessageBox with Polish buttons. In a Yes/No/Cancel box Enter answers
// Yes and Escape (or closing the box) answers Cancel.
class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  MessageAnswer Show(const std::string& caption, const std::string& text, MessageIcon icon,
                     MessageButtons buttons) override;

 private:
  QWidget* parent_;
};

}  // namespace klatkarz
