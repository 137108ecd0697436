#include "dialogs/help_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/center_on_screen.h"
#include "dialogs/help_texts.h"
#include "dialogs/help_topics.h"

namespace klatkarz {

namespace {

// The box's frame and margins and a vertical scroll bar beside a line of text.
constexpr int kAroundTheText = 60;

QFont BoxFont(const QStringList& families, int pixels, bool bold, bool italic) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// A read-only box of silver text on black with centred lines. The Tab key passes it by, the
// pointer stays an arrow, the selection stays visible without the focus, and Enter goes on to
// the window's default button.
QTextEdit* HelpBox(QWidget* tab, const QString& text, const QFont& font, bool wrap) {
  auto* box = new QTextEdit(tab);
  box->setReadOnly(true);
  box->setAcceptRichText(false);
  box->setFocusPolicy(Qt::ClickFocus);
  box->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->viewport()->setCursor(Qt::ArrowCursor);
  box->setFont(font);
  box->setTabStopDistance(box->fontMetrics().horizontalAdvance(' ') * 8);

  QPalette p = box->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Base, Qt::black);
    p.setColor(group, QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
  }
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  box->setPalette(p);

  QTextOption option = box->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  box->document()->setDefaultTextOption(option);
  box->setPlainText(text);

  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(box);
  return box;
}

}  // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Pomoc");

  PageControl1 = new QTabWidget(this);
  PageControl1->setFocusPolicy(Qt::StrongFocus);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  TabSheet3 = new QWidget;
  TabSheet4 = new QWidget;
  PageControl1->addTab(TabSheet1, "Pomoc ogólna");
  PageControl1->addTab(TabSheet2, "Opis funkcji");
  PageControl1->addTab(TabSheet3, "Skróty klawiszowe");
  PageControl1->addTab(TabSheet4, "Nowe funkcje");

  const QStringList serif{"Times New Roman", "Liberation Serif", "DejaVu Serif", "serif"};
  const QStringList sans{"Arial", "Liberation Sans", "DejaVu Sans", "sans-serif"};
  RichEdit = HelpBox(TabSheet1, HelpGeneralText(), BoxFont(serif, 19, false, true), true);
  RichEdit2 = HelpBox(TabSheet2, HelpCommandsText(), BoxFont(sans, 13, true, false), false);
  RichEdit1 = HelpBox(TabSheet3, HelpShortcutsText(), BoxFont(sans, 13, true, false), false);
  RichEdit3 = HelpBox(TabSheet4, HelpTopicsText(), BoxFont(sans, 13, true, false), false);

  Button1 = new QPushButton("OK. Czuję, że mi pomogło", this);
  Button1->setDefault(true);
  Button1->setMinimumWidth(186);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 4, 3, 4);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  // It opens wide enough for the longest line of its lists and as tall as the old window or
  // more, within the screen; the user may make it any size.
  int widest = 0;
  for (const QTextEdit* box : {RichEdit, RichEdit1, RichEdit2, RichEdit3}) {
    const QFontMetrics metrics(box->font());
    for (const QString& line : box->toPlainText().split(QLatin1Char('\n')))
      widest = std::max(widest, metrics.boundingRect(QRect(), Qt::TextExpandTabs, line).width());
  }
  QSize size(std::max(552, widest + kAroundTheText), 560);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  setMinimumSize(360, 260);
  resize(size);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(RichEdit, &QTextEdit::selectionChanged, this, &HelpDialog::KeepFirstTabUnselected);
}

void HelpDialog::KeepFirstTabUnselected() {
  QTextCursor cursor = RichEdit->textCursor();
  if (!cursor.hasSelection())
    return;
  cursor.clearSelection();
  RichEdit->setTextCursor(cursor);
}

void HelpDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    OpenOnFirstTab();
}

// Every opening starts on "Pomoc ogólna", wherever the last one was closed.
void HelpDialog::OpenOnFirstTab() {
  PageControl1->setCurrentWidget(TabSheet1);
  CenterOnScreen(*this);
  Button1->setFocus();
}

}  // namespace klatkarz
