#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace klatkarz {

// The built-in help ("Pomoc", F1): four tabs of read-only text. It always opens on its first
// tab, and the prose of that tab cannot be selected.
class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HelpDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Pomoc ogólna"
  QWidget* TabSheet2;  // "Opis funkcji"
  QWidget* TabSheet3;  // "Skróty klawiszowe"
  QWidget* TabSheet4;  // "Nowe funkcje"
  QTextEdit* RichEdit;
  QTextEdit* RichEdit2;
  QTextEdit* RichEdit1;
  QTextEdit* RichEdit3;
  QPushButton* Button1;

 public slots:
  // Takes back any selection made on the first tab.
  void KeepFirstTabUnselected();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OpenOnFirstTab();
};

}  // namespace klatkarz
