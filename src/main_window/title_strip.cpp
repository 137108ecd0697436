/*
 * Builds a row of labels beside a small indicator and keeps them current in two ways. Follow()
 * connects the name, its weight and the encoding to a document's signals, while the Show functions
 * are handed the other values by their caller. The constructor creates the child widgets before
 * the layout and the first ShowDisplayState(), so the setters can use the pointers without a
 * check.
 */
#include "main_window/title_strip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "document/subtitle_document.h"

namespace klatkarz {
namespace {

QLabel* StripLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  // A label draws its text in the WindowText role; the copied palette leaves its other roles as
  // they were.
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  QFont font = label->font();
  font.setPixelSize(11);
  label->setFont(font);
  return label;
}

}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
  setObjectName("PanelTitle");
  // Without automatic filling, the Window colour set below would not be painted behind the labels.
  setAutoFillBackground(true);
  QPalette strip = palette();
  strip.setColor(QPalette::Window, QColor(0, 0, 128));
  setPalette(strip);
  setFixedHeight(kHeight);

  displayIndicator_ = new QFrame(this);
  displayIndicator_->setObjectName("PanelShowSubStatus");
  displayIndicator_->setFixedSize(10, 10);
  displayIndicator_->setAutoFillBackground(true);
  displayIndicator_->setToolTip(QStringLiteral("Wskaźnik włączenia wyświetlania napisów"));
  fileNameLabel_ = StripLabel("LabelFileName", SubtitleDocument::UntitledName, this);
  // A long path is cut at the window's edge instead of widening the window.
  fileNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  caretLabel_ = StripLabel("LabelCursorPos", "0:0 ", this);
  caretLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  encodingLabel_ = StripLabel("LabelEncoding", "Windows-1250 ", this);
  encodingLabel_->setToolTip(
      QStringLiteral("Format i kodowanie, w których plik zostanie zapisany"));
  measurementsLabel_ = StripLabel("LabelMeasurements", QString(), this);
  measurementsLabel_->setToolTip(QStringLiteral("Pomiary opóźnienia (Ctrl+1, Ctrl+2)"));
  caretTimesLabel_ = StripLabel("LabelCaretTimes", QString(), this);
  caretTimesLabel_->setToolTip(QStringLiteral("Czas początku i końca napisu w aktualnej linii"));
  // Both give way to a narrow window instead of widening it.
  measurementsLabel_->setMinimumWidth(1);
  caretTimesLabel_->setMinimumWidth(1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(6);
  row->addWidget(displayIndicator_);
  // The stretch of 1 gives the spare width to the file name; the other widgets are added with
  // none.
  row->addWidget(fileNameLabel_, 1);
  row->addWidget(measurementsLabel_);
  row->addWidget(caretTimesLabel_);
  row->addWidget(encodingLabel_);
  row->addWidget(caretLabel_);
  ShowDisplayState(false);
}

void TitleStrip::Follow(SubtitleDocument& document) {
  // The lambdas hold a reference to the document, and Qt drops their connections when either the
  // document or this strip is destroyed.
  const auto showName = [this, &document] { fileNameLabel_->setText(document.DisplayName()); };
  // What the next save writes: the format when it is not frame lines, and the encoding.
  const auto showEncoding = [this, &document] {
    const SubtitleFormat format = document.Saving().format;
    const QString prefix = format == SubtitleFormat::SubRip ? QStringLiteral("SubRip, ")
                           : format == SubtitleFormat::Mpl2 ? QStringLiteral("MPL2, ")
                                                            : QString();
    // The namespace is spelled out because the member EncodingLabel() would otherwise hide the
    // free function of that name.
    encodingLabel_->setText(prefix +
                            QString::fromUtf8(klatkarz::EncodingLabel(document.Encoding())) + u' ');
  };
  connect(&document, &SubtitleDocument::pathChanged, this, showName);
  connect(&document, &SubtitleDocument::encodingChanged, this, showEncoding);
  connect(&document, &SubtitleDocument::saveFormatChanged, this, showEncoding);
  connect(&document, &SubtitleDocument::modifiedChanged, this,
          [this](bool modified) { SetFileNameBold(modified); });
  // The signals report later changes only, so the present state is shown once by hand.
  showName();
  showEncoding();
  SetFileNameBold(document.IsModified());
}

void TitleStrip::ShowDisplayState(bool on) {
  QPalette palette = displayIndicator_->palette();
  // Only the Window role turns red, so the Button colour in the same palette is still there to
  // fall back on when the display goes off.
  palette.setColor(QPalette::Window, on ? QColor(Qt::red) : palette.color(QPalette::Button));
  displayIndicator_->setPalette(palette);
}

void TitleStrip::ShowCaret(int line, int count) {
  caretLabel_->setText(QStringLiteral("%1:%2 ").arg(line).arg(count));
}

void TitleStrip::ShowMeasurements(const QString& text) {
  measurementsLabel_->setText(text);
}

void TitleStrip::ShowCaretTimes(const QString& text) {
  caretTimesLabel_->setText(text);
}

void TitleStrip::SetFileNameBold(bool bold) {
  QFont font = fileNameLabel_->font();
  if (font.bold() == bold)
    return;
  font.setBold(bold);
  fileNameLabel_->setFont(font);
}

}  // namespace klatkarz
