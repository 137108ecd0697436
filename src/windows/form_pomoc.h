#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace klatkarz {

// The built-in help ("Pomoc", F1): three tabs of read-only text. It always opens on its first
// tab, and the prose of that tab cannot be selected.
class TFormPomoc : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPomoc(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Pomoc ogólna"
  QWidget* TabSheet2;  // "Opis funkcji"
  QWidget* TabSheet3;  // "Skróty klawiszowe"
  QTextEdit* RichEdit;
  QTextEdit* RichEdit2;
  QTextEdit* RichEdit1;
  QPushButton* Button1;

 public slots:
  void Button1Click();
  // Takes back any selection made on the first tab.
  void RichEditSelectionChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
};

}  // namespace klatkarz
