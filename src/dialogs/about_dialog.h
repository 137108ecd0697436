#pragma once

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

namespace klatkarz {

// The about window ("Eb&ałt"): who made the program, how to write to them, and a title that
// trembles in shades of red while the window is open.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kAuthor = "Zespół Klatkarza";
  static constexpr const char* kContactAddress = "klatkarz@example.org";

  explicit AboutDialog(QWidget* parent = nullptr);

  // Called once at start-up by the main window: "v.1.0  build 643" and
  // "2000-07-14  -  2000-10-23" from "1.0", "643" and "2000-10-23".
  void SetVersion(const QString& versionNumber, const QString& buildNumber,
                  const QString& buildDate);

  // Where the title stands when it is still; the effect keeps it within one pixel of here.
  QPoint TitleHome() const { return titleHome_; }

  // Opens a URI through the desktop; tests replace it to see the address without a mail program.
  std::function<void(const QUrl&)> OpenUrl;

  QLabel* LabelTytul;
  QLabel* LabelVersion;
  QLabel* LabelDate;
  QLabel* Label6;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label9;
  QLabel* Label3;
  QLabel* Label10;
  QLabel* Label5;
  QLabel* Label11;
  QLabel* Label13;
  QLabel* Label4;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label12;
  QToolButton* SpeedButton1;
  QLabel* Image1;
  QLabel* Image2;
  QPushButton* Button1;
  QTimer* Timer;

 public slots:
  // One step of the title effect: a new shade of red and a place one pixel around home.
  void TrembleTitle();
  void WriteToAuthor();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();

  QPoint titleHome_;
};

}  // namespace klatkarz
