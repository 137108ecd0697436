/*
 * Draws up to two subtitle rows in a frameless black window that sits at the bottom centre of its
 * area. A text is read into styled rows, and each row is decoded, shortened to the screen's width
 * and put in a label as plain or rich text. The window is then sized to the labels and placed,
 * either by the show event or directly when it is already visible. Decoding uses the encoding set
 * at the time a text is shown.
 */
#include "overlay/overlay_window.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "checks/style_codes.h"
#include "model/encoded_text.h"
#include "overlay/overlay_text.h"

namespace klatkarz {

namespace {

// QString::fromStdString expects UTF-8, so the document's bytes are converted to that first.
QString FromDocumentText(std::string_view bytes, TextEncoding encoding) {
  return QString::fromStdString(QuoteAsUtf8(bytes, encoding));
}

// One drawn row: its runs decoded, with a space before and after as the window always had.
struct DrawnRun {
  QString text;
  StyledRun style;  // the flags and the colour; its text is not used
};

std::vector<DrawnRun> DrawnRunsOf(const StyledRow& row, TextEncoding encoding) {
  std::vector<DrawnRun> runs;
  runs.push_back({QStringLiteral(" "), {}});
  for (const StyledRun& run : row)
    runs.push_back({FromDocumentText(run.text, encoding), run});
  runs.push_back({QStringLiteral(" "), {}});
  return runs;
}

// A colour counts by being present, whatever its value.
bool Unstyled(const StyledRun& run) {
  return !run.italic && !run.bold && !run.underline && !run.strikeout && !run.colour;
}

// Cuts the runs so that the row fits into `room` pixels, ending in an ellipsis.
void ShortenRuns(std::vector<DrawnRun>& runs, const QFontMetrics& metrics, int room) {
  // The row is measured as one string, since an ellipsis may have to fall inside any of the runs.
  QString all;
  for (const DrawnRun& run : runs)
    all += run.text;
  const QString elided = metrics.elidedText(all, Qt::ElideRight, room);
  if (elided == all)
    return;
  // The last character of the elided text is the ellipsis, which is added again below as a run of
  // its own. For runs " ", "Ala", " ma", " " elided to " Ala …", keep is 5: the first two use up 4
  // and the third is cut to one space.
  qsizetype keep = std::max<qsizetype>(0, elided.size() - 1);
  std::vector<DrawnRun> kept;
  for (DrawnRun& run : runs) {
    if (keep == 0)
      break;
    run.text.truncate(keep);
    keep -= run.text.size();
    kept.push_back(std::move(run));
  }
  kept.push_back({QString(QChar(0x2026)), {}});
  runs = std::move(kept);
}

QString RunMarkup(const DrawnRun& run) {
  // Escaping comes before the tags are added, so a "<" in the subtitle is shown as a character
  // while the tags below still work as markup.
  QString html = run.text.toHtmlEscaped();
  if (run.style.italic)
    html = "<i>" + html + "</i>";
  if (run.style.bold)
    html = "<b>" + html + "</b>";
  if (run.style.underline)
    html = "<u>" + html + "</u>";
  if (run.style.strikeout)
    html = "<s>" + html + "</s>";
  if (run.style.colour) {
    const Rgb c = *run.style.colour;
    // The two-argument form of arg fills both places in one pass, so a "%1" inside the subtitle
    // text is left alone.
    html = QStringLiteral("<span style=\"color:%1\">%2</span>")
               .arg(QColor(c.red, c.green, c.blue).name(), html);
  }
  return html;
}

// A row without any style stays plain text; a styled one becomes rich text whose spaces are kept.
void ShowRow(QLabel& label, const StyledRow& row, TextEncoding encoding,
             const QFontMetrics& metrics, int room) {
  std::vector<DrawnRun> runs = DrawnRunsOf(row, encoding);
  ShortenRuns(runs, metrics, room);
  // Tested after shortening: a row whose styled runs were all cut away is shown as plain text.
  const bool plain =
      std::all_of(runs.begin(), runs.end(), [](const DrawnRun& r) { return Unstyled(r.style); });
  if (plain) {
    QString text;
    for (const DrawnRun& run : runs)
      text += run.text;
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    return;
  }
  // HTML would otherwise fold runs of spaces and drop the padding at the ends.
  QString html = QStringLiteral("<span style=\"white-space:pre\">");
  for (const DrawnRun& run : runs)
    html += RunMarkup(run);
  html += QStringLiteral("</span>");
  label.setTextFormat(Qt::RichText);
  label.setText(html);
}

QRect PrimaryScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, a fixed size keeps the width and placement sums meaningful.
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
  // The labels must exist by now, because this sets their fonts and lays them out. It also comes
  // before SetRows, which measures with font_.
  ApplyOverlayFont(font_);
  SetRows("To jest pierwsza linia napisu. Bla, bla bla bla|A tutaj mamy druga linię napisów");
}

void OverlayWindow::SetRows(std::string_view text) {
  // What is shown may be shortened; a row wider than the screen would push the window off it.
  const int room = PrimaryScreenRect().width();
  const QFontMetrics metrics(font_.font);
  const std::vector<StyledRow> rows = ReadStyledRows(text);
  // A text without rows still gives the first label its two padding spaces, so it keeps the height
  // of a row. Rows past the second are not shown.
  ShowRow(*LabelNapis1, rows.empty() ? StyledRow() : rows[0], encoding_, metrics, room);
  if (rows.size() > 1) {
    ShowRow(*LabelNapis2, rows[1], encoding_, metrics, room);
  } else {
    LabelNapis2->setTextFormat(Qt::PlainText);
    // Leaves the text truly empty, which a drawn row never is because of its padding;
    // LayOutOverlay tells one row from two by this.
    LabelNapis2->clear();
  }
}

void OverlayWindow::ShowText(std::string_view text) {
  SetRows(text);
  // A window that is already visible gets no new show event, so it has to be laid out here.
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
  // Goes by the text and not by the label's visibility, which is also false whenever the whole
  // window is hidden.
  const bool twoRows = !LabelNapis2->text().isEmpty();
  const int w = std::max(LabelNapis1->width(), twoRows ? LabelNapis2->width() : 0);
  const int h1 = LabelNapis1->height();
  LabelNapis1->setGeometry(0, 0, w, h1);
  int h = h1;
  if (twoRows) {
    // The second row takes the height of the first, so the window is exactly two equal rows high.
    LabelNapis2->setGeometry(0, h1, w, h1);
    h = 2 * h1;
  }
  LabelNapis2->setVisible(twoRows);
  // The area is asked for at each layout, so a placement function can follow a window that moves
  // or changes size.
  const QRect screen = placementArea_ ? placementArea_() : PrimaryScreenRect();
  // On a 1920 by 1080 screen at the origin, a window of 600 by 80 gets left = 960 - 300 = 660 and
  // top = 1080 - 80 = 1000.
  const int left = (screen.width() >> 1) - (w >> 1);
  setGeometry(screen.left() + left, screen.top() + screen.height() - h, w, h);
}

void OverlayWindow::ApplyOverlayFont(const OverlayFont& font) {
  // Kept because SetRows measures later texts with it.
  font_ = font;
  for (QLabel* label : {LabelNapis1, LabelNapis2}) {
    label->setFont(font.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, font.color);
    label->setPalette(palette);
  }
  // A new font changes the labels' sizes, so the window is fitted and centred again at once, even
  // while the font dialog is open.
  LayOutOverlay();
}

}  // namespace klatkarz
