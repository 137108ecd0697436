/*
 * Builds the about window from labels, a picture button, two corner pictures and an OK button, and
 * animates its title. The constructor creates the parts and lays them out with empty version and
 * date labels; SetVersion fills these and runs LayOut again. LayOut works out the window width
 * from the texts' size hints and stores the title's resting place in titleHome_, from which
 * TrembleTitle takes each new position. showEvent starts the timer behind that effect and
 * hideEvent stops it. A click on the address label arrives in eventFilter and leaves through
 * OpenUrl.
 */
#include "dialogs/about_dialog.h"

#include <QDesktopServices>
#include <QHideEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QShowEvent>
#include <algorithm>

#include "dialogs/center_on_screen.h"

namespace klatkarz {

namespace {

// The window's design: 353 pixels wide; every place below is measured in that width. When the
// system's font needs more room the window grows and the centred parts move along.
constexpr int kDesignWidth = 353;
constexpr int kHeight = 375;

// Works on a copy of the base font, so the families carry over. Sizes are in pixels, the unit of
// the coordinates in LayOut.
QFont PixelFont(const QFont& base, int pixels, bool bold = false, bool italic = false) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// QLabel draws its text in the palette's WindowText role; changing a copy of the label's own
// palette keeps its other colours.
void SetColor(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

// A frame of film with its sprocket holes, for the two bottom corners.
QPixmap FilmPicture() {
  QPixmap pixmap(32, 32);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
  p.setBrush(Qt::white);
  // The holes start at x 4, 11, 18 and 25 and are 3 wide, so the last ends at 28, inside the strip
  // that spans 2 to 30.
  for (int i = 0; i < 4; ++i) {
    p.drawRect(QRectF(4 + i * 7, 6, 3, 3));
    p.drawRect(QRectF(4 + i * 7, 23, 3, 3));
  }
  QLinearGradient sky(0, 11, 0, 21);
  sky.setColorAt(0, QColor(0x40, 0x90, 0xE0));
  sky.setColorAt(1, QColor(0xF0, 0xC0, 0x40));
  p.setBrush(sky);
  p.drawRect(QRectF(5, 11, 22, 10));
  return pixmap;
}

// The "Powered by" picture: the two libraries the program stands on.
QPixmap PoweredByPicture(const QFont& base) {
  QPixmap pixmap(182, 62);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 62);
  back.setColorAt(0, QColor(0x2B, 0x2B, 0x3A));
  back.setColorAt(1, QColor(0x10, 0x10, 0x18));
  p.setPen(QPen(QColor(0x80, 0x80, 0xA0), 1));
  p.setBrush(back);
  // The half-pixel offset puts the one-pixel outline on whole pixels.
  p.drawRoundedRect(QRectF(0.5, 0.5, 181, 61), 8, 8);
  p.setFont(PixelFont(base, 26, true));
  p.setPen(QColor(0x41, 0xCD, 0x52));
  p.drawText(QRect(0, 4, 91, 54), Qt::AlignCenter, "Qt 6");
  p.setPen(QColor(0xC0, 0x80, 0xFF));
  p.drawText(QRect(91, 4, 91, 54), Qt::AlignCenter, "mpv");
  return pixmap;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent), OpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setWindowTitle("Informacje o programie...");
  QFont base = font();
  base.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
  base.setPixelSize(11);
  // Labels without a font of their own inherit this 11-pixel one from the dialog.
  setFont(base);

  auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
  LabelTytul = label("Klatkarz");
  LabelTytul->setFont(PixelFont(base, 23, true));
  LabelTytul->setAlignment(Qt::AlignCenter);
  SetColor(LabelTytul, Qt::blue);
  LabelVersion = label("");
  LabelDate = label("");
  LabelDate->setFont(PixelFont(base, 8));
  SetColor(LabelDate, QColor(0xFF, 0x00, 0xFF));
  Label6 = label("Program do edycji filmowych napisów");
  Label6->setFont(PixelFont(base, 13));
  Label6->setAlignment(Qt::AlignCenter);
  Label1 = label("Autor:");
  Label2 = new QLabel(kAuthor, this);
  Label2->setFont(PixelFont(base, 16, true, true));
  Label9 = label("- jeżeli masz jakieś zastrzeżenia do programu,");
  Label3 = label("- jeżeli brakuje Ci jakiejś opcji,");
  Label10 = label("- jeżeli chciałbyś o coś zapytać,");
  Label5 = label("- jeżeli chciałbyś coś powiedzieć i czujesz, że nikt Cię nie słucha,");
  Label11 = label("- jeżeli chcesz się podzielić jakimś dowcipem,");
  Label13 = label("Aaaa, napisz nawet nie \"jeżeli\":");
  Label4 = new QLabel(kContactAddress, this);
  Label4->setAlignment(Qt::AlignCenter);
  SetColor(Label4, Qt::blue);
  Label4->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
  Label4->installEventFilter(this);
  Label7 = label("Program jest darmowy ale jak ktoś bardzo chce");
  Label8 = label("za niego zapłacić to nie będę się wzdragał.");
  for (QLabel* l : {Label7, Label8}) {
    l->setAlignment(Qt::AlignCenter);
    SetColor(l, QColor(0x00, 0x80, 0x80));
  }
  Label12 = label("Powered by");
  Label12->setFont(PixelFont(base, 11, true));

  SpeedButton1 = new QToolButton(this);
  const QPixmap powered = PoweredByPicture(base);
  QIcon icon;
  icon.addPixmap(powered, QIcon::Normal);
  // The button is disabled and serves as a picture; without this second pixmap Qt would draw it
  // greyed.
  icon.addPixmap(powered, QIcon::Disabled);
  SpeedButton1->setIcon(icon);
  SpeedButton1->setIconSize(powered.size());
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setEnabled(false);
  Image1 = new QLabel(this);
  Image2 = new QLabel(this);
  for (QLabel* image : {Image1, Image2})
    image->setPixmap(FilmPicture());

  Button1 = new QPushButton("OK", this);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  Timer = new QTimer(this);
  Timer->setInterval(100);
  connect(Timer, &QTimer::timeout, this, &AboutDialog::TrembleTitle);

  // LayOut dereferences the parts, so it can run only once they all exist.
  LayOut();
}

// New texts change the size hints, so the layout is worked out again from the design width; the
// window can grow or shrink.
void AboutDialog::SetVersion(const QString& versionNumber, const QString& buildNumber,
                             const QString& buildDate) {
  LabelVersion->setText("v." + versionNumber + "  build " + buildNumber);
  LabelDate->setText("2000-07-14  -  " + buildDate);
  LayOut();
}

// Places every part at its design place; the window is widened when a text would not fit.
void AboutDialog::LayOut() {
  struct Place {
    QWidget* widget;
    int x, y;
  };
  // Left-aligned texts; the stepped invitation lines keep their place at the left edge.
  const Place stepped[] = {{Label9, 5, 105},  {Label3, 10, 120},  {Label10, 15, 135},
                           {Label5, 20, 150}, {Label11, 25, 165}, {Label13, 35, 180}};
  const Place shifted[] = {{LabelTytul, 88, 20}, {LabelVersion, 270, 40}, {LabelDate, 227, 0},
                           {Label1, 199, 85},    {Label2, 234, 80},       {Label12, 143, 260}};

  int width = kDesignWidth;
  for (const Place& p : stepped)
    width = std::max(width, p.x + p.widget->sizeHint().width() + 5);
  // These parts move right by half of the added width, so two more pixels of window win one pixel
  // of room. With the width still at 353, a LabelVersion text 100 wide at x 270 needs 270 + d +
  // 100 <= 350 + 2d: d becomes 20 and the window 393 wide.
  for (const Place& p : shifted) {
    const int w = std::max(p.widget->sizeHint().width(), p.widget == LabelTytul ? 167 : 0);
    while (p.x + (width - kDesignWidth) / 2 + w > width - 3)
      width += 2;
  }
  for (QLabel* centred : {Label6, Label7, Label8, Label4})
    width = std::max(width, centred->sizeHint().width() + 12);
  const int dx = (width - kDesignWidth) / 2;

  for (const Place& p : stepped)
    p.widget->setGeometry(p.x, p.y, p.widget->sizeHint().width(), p.widget->sizeHint().height());
  for (const Place& p : shifted) {
    QSize size = p.widget->sizeHint();
    if (p.widget == LabelTytul)
      size = size.expandedTo(QSize(167, 29));
    p.widget->setGeometry(p.x + dx, p.y, size.width(), size.height());
  }
  // Read right after the title is placed, so a layout done while the title trembles still stores
  // the resting place.
  titleHome_ = LabelTytul->pos();
  Label6->setGeometry(5, 60, width - 12, Label6->sizeHint().height());
  const int addressWidth = std::max(159, Label4->sizeHint().width());
  Label4->setGeometry((width - addressWidth) / 2, 195, addressWidth, Label4->sizeHint().height());
  Label7->setGeometry(0, 225, width, Label7->sizeHint().height());
  Label8->setGeometry(0, 240, width, Label8->sizeHint().height());
  // Leaves two pixels on each side of the 182 x 62 picture.
  SpeedButton1->setGeometry(83 + dx, 275, 186, 66);
  Image1->setGeometry(0, 340, 32, 32);
  Image2->setGeometry(width - 32, 340, 32, 32);
  Button1->setGeometry(139 + dx, 347, 75, 25);
  setFixedSize(width, kHeight);
}

void AboutDialog::TrembleTitle() {
  QRandomGenerator& random = *QRandomGenerator::global();
  SetColor(LabelTytul, QColor(static_cast<int>(random.bounded(205)) + 50, 0, 0));
  // bounded(3) gives 0 to 2, hence an offset of -1 to 1. It is counted from titleHome_ and not
  // from the current position, which would let the title drift away.
  LabelTytul->move(titleHome_.x() - 1 + static_cast<int>(random.bounded(3)),
                   titleHome_.y() - 1 + static_cast<int>(random.bounded(3)));
  LabelTytul->repaint();
}

void AboutDialog::WriteToAuthor() {
  OpenUrl(QUrl(QString("mailto:") + kContactAddress));
}

// The title moves only while the window can be seen.
void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Centring again then would undo a move by the user.
  if (event->spontaneous())
    return;
  CenterOnScreen(*this);
  Button1->setFocus();
  Timer->start();
}

void AboutDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Only a show by the program starts the timer, so it is also only a hide by the program that
  // stops it; otherwise the title would stand still after the window is restored.
  if (!event->spontaneous())
    Timer->stop();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  // The release must fall inside the label: a press that is dragged off the address and let go
  // elsewhere opens nothing.
  if (watched == Label4 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      Label4->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    WriteToAuthor();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace klatkarz
