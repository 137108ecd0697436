#include "overlay/overlay_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "model/code_page.h"
#include "overlay/overlay_text.h"

namespace klatkarz {

namespace {

QString FromDocumentText(std::string_view bytes) {
  return QString::fromStdString(Windows1250ToUtf8(bytes));
}

QRect PrimaryScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

}  // namespace

OverlayWindow::OverlayWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setObjectName("FormNapisy");
  setWindowTitle("n1");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  resize(692, 120);

  LabelNapis1 = new QLabel(this);
  LabelNapis1->setObjectName("LabelNapis1");
  LabelNapis2 = new QLabel(this);
  LabelNapis2->setObjectName("LabelNapis2");
  for (QLabel* label : {LabelNapis1, LabelNapis2}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setFocusPolicy(Qt::NoFocus);
  }
  font_.font = QFont("Arial");
  font_.font.setPixelSize(29);
  ApplyOverlayFont(font_);
  SetRows("To jest pierwsza linia napisu. Bla, bla bla bla", "A tutaj mamy druga linię napisów");
}

void OverlayWindow::SetRows(const QString& first, const QString& second) {
  // What is shown may be shortened; a row wider than the screen would push the window off it.
  const int room = PrimaryScreenRect().width();
  const QFontMetrics metrics(font_.font);
  LabelNapis1->setText(metrics.elidedText(first, Qt::ElideRight, room));
  LabelNapis2->setText(metrics.elidedText(second, Qt::ElideRight, room));
}

void OverlayWindow::ShowText(std::string_view text) {
  const OverlayRows rows = SplitOverlayText(text);
  SetRows(FromDocumentText(rows.first), FromDocumentText(rows.second));
  if (isVisible())
    LayOutOverlay();  // a new text while showing needs the new size too
  else
    show();  // the show event lays the window out
}

void OverlayWindow::showEvent(QShowEvent* event) {
  LayOutOverlay();
  QWidget::showEvent(event);
}

void OverlayWindow::LayOutOverlay() {
  LabelNapis1->adjustSize();
  LabelNapis2->adjustSize();
  const bool twoRows = !LabelNapis2->text().isEmpty();
  const int w = std::max(LabelNapis1->width(), twoRows ? LabelNapis2->width() : 0);
  const int h1 = LabelNapis1->height();
  LabelNapis1->setGeometry(0, 0, w, h1);
  int h = h1;
  if (twoRows) {
    LabelNapis2->setGeometry(0, h1, w, h1);
    h = 2 * h1;
  }
  LabelNapis2->setVisible(twoRows);
  const QRect screen = placementArea_ ? placementArea_() : PrimaryScreenRect();
  const int left = (screen.width() >> 1) - (w >> 1);
  setGeometry(screen.left() + left, screen.top() + screen.height() - h, w, h);
}

void OverlayWindow::ApplyOverlayFont(const OverlayFont& font) {
  font_ = font;
  for (QLabel* label : {LabelNapis1, LabelNapis2}) {
    label->setFont(font.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, font.color);
    label->setPalette(palette);
  }
  LayOutOverlay();
}

}  // namespace klatkarz
