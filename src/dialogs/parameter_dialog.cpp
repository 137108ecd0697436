/*
 * Asks the user for the parameters of a command in one modal dialog that is reused for several
 * questions, one page of a stack for each kind. An Ask method presets fields where it has values,
 * PrepareFor picks page and title, exec runs the dialog, and FinishWithResult stores the time
 * style; then the fields are read into a request, or nullopt is returned after Cancel. OK goes
 * through AcceptIfValid, which keeps the dialog open until the page's check accepts the text, so
 * the Ask methods read text that has passed. The fields live as long as the dialog and keep their
 * contents between questions.
 */
#include "dialogs/parameter_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <algorithm>

#include "commands/parameter_checks.h"
#include "dialogs/standard_error.h"
#include "dialogs/title_room.h"

namespace klatkarz {

namespace {

// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression. The object name is what findChild and style sheets look for.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The page has no parent yet; adding it to the stack gives it an owner.
QWidget* MakePage(const char* name) {
  return Named(new QWidget, name);
}

// maxLength counts every character, a minus sign too: the 7 of the shift field leaves six digits
// for a negative shift.
QLineEdit* MakeEdit(const char* name, int maxLength, const char* hint, const char* text) {
  auto* edit = Named(new QLineEdit(QString::fromUtf8(text)), name);
  edit->setMaxLength(maxLength);
  edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

QCheckBox* MakeCheckBox(const char* name, const char* caption, const char* hint, bool ticked) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(caption)), name);
  // A null hint means a box without a tooltip.
  if (hint)
    box->setToolTip(QString::fromUtf8(hint));
  box->setChecked(ticked);
  return box;
}

// An editable list of the usual rates; what the user types stays a text of the field and does
// not become a new item.
QComboBox* MakeRateCombo(const char* name) {
  auto* combo = Named(new QComboBox, name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems({"12.000", "14.998", "23.976", "24.000", "25.000", "29.970", "30.000"});
  // The items are sorted as text, which is also the order of the numbers because all of them have
  // two digits before the point and three after it.
  combo->model()->sort(0);
  // The line edit exists only in an editable combo, so setEditable must come first.
  combo->lineEdit()->setMaxLength(10);
  // On an editable combo this writes the text alone and selects no item.
  combo->setCurrentText("25.000");
  return combo;
}

// Written as the list writes its rates, so that a usual rate selects its item.
void ShowRate(QComboBox* combo, FrameRate rate) {
  const QString text = QString::fromStdString(rate.ToText(3));
  // A rate that is not in the list, shown as "50.000" for example, gives -1: the selected item
  // stays as it was and only the text of the field changes.
  const int item = combo->findText(text);
  if (item >= 0)
    combo->setCurrentIndex(item);
  combo->setEditText(text);
}

QLabel* MakeLabel(const char* name, const char* caption, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption)), name);
  // The buddy is where the focus goes when the caption's & shortcut is pressed; a caption without
  // a field passes null.
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// A field with its caption above it, both centred in the page.
void AddCaptionedField(QVBoxLayout* column, QLabel* caption, QWidget* field) {
  column->addWidget(caption, 0, Qt::AlignHCenter);
  column->addWidget(field, 0, Qt::AlignHCenter);
}

}  // namespace

ParameterDialog::ParameterDialog(MessageBoxes& boxes, TimeStyle& timeStyle, QWidget* parent)
    : QDialog(parent), boxes_(boxes), timeStyle_(timeStyle) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  // The stack is as large as its largest page, so every question opens a dialog of one size.
  pages = Named(new QStackedWidget(this), "pages");
  pages->setFrameStyle(QFrame::Box | QFrame::Sunken);
  BuildConversionPage();
  BuildShiftPage();
  BuildDisplayLengthPage();
  BuildGoToFramePage();
  BuildRateChangePage();
  // The empty page stands for "no question": it is shown before the first one and after one
  // PrepareFor does not know, and ShownPage turns it into nullptr.
  noPage_ = MakePage("noPage");
  for (QWidget* page :
       {conversionPage, shiftPage, displayLengthPage, goToFramePage, rateChangePage, noPage_}) {
    // The stack becomes the owner of the page and, through it, of the controls on it.
    pages->addWidget(page);
  }
  pages->setCurrentWidget(noPage_);

  okButton = Named(new QPushButton(QString::fromUtf8("&OK"), this), "okButton");
  okButton->setDefault(true);
  cancelButton = Named(new QPushButton(QString::fromUtf8("&Anuluj"), this), "cancelButton");
  // OK is not wired to accept: the checks run first and decide whether the dialog closes. Cancel
  // needs no valid text and rejects at once.
  connect(okButton, &QPushButton::clicked, this, &ParameterDialog::AcceptIfValid);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(okButton);
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  auto* column = new QVBoxLayout(this);
  // The dialog keeps the size its controls need, for the font it has.
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(pages);
  column->addLayout(buttons);

  // The field the dialog opens on comes first, then what qualifies it.
  setTabOrder(frameRateCombo, shortTimeFormat);
  // Each call puts its second control right after its first, so the calls must follow the chain
  // from start to end. One chain serves all the pages, because Tab passes over controls that are
  // not visible.
  setTabOrder(shortTimeFormat, longTimeFormat);
  setTabOrder(longTimeFormat, spaceSeparatedTimeFormat);
  setTabOrder(spaceSeparatedTimeFormat, shiftField);
  setTabOrder(shiftField, shiftStartFrames);
  setTabOrder(shiftStartFrames, shiftEndFrames);
  setTabOrder(shiftEndFrames, displayLengthField);
  setTabOrder(displayLengthField, overwriteEndFrames);
  setTabOrder(overwriteEndFrames, lengthByText);
  setTabOrder(lengthByText, keepBeforeNextSubtitle);
  setTabOrder(keepBeforeNextSubtitle, goToFrameField);
  setTabOrder(goToFrameField, currentRateCombo);
  setTabOrder(currentRateCombo, newRateCombo);
  setTabOrder(newRateCombo, okButton);
  setTabOrder(okButton, cancelButton);

  LayOutAgain();
}

void ParameterDialog::BuildConversionPage() {
  conversionPage = MakePage("conversionPage");
  timeFormatGroup = Named(new QGroupBox(QString::fromUtf8("Format czasu")), "timeFormatGroup");
  // The group starts disabled; PrepareFor enables it when frames are turned into times, the
  // question where the format can be chosen.
  timeFormatGroup->setEnabled(false);
  shortTimeFormat = Named(new QRadioButton("'0:00:00:'"), "shortTimeFormat");
  longTimeFormat = Named(new QRadioButton("'00:00:00:'"), "longTimeFormat");
  spaceSeparatedTimeFormat = Named(new QRadioButton("'00:00:00 '"), "spaceSeparatedTimeFormat");
  // One button is checked from the start, so there is a style to read even when PrepareFor meets a
  // TimeStyle it does not know.
  longTimeFormat->setChecked(true);
  auto* formats = new QVBoxLayout(timeFormatGroup);
  for (QRadioButton* format : {shortTimeFormat, longTimeFormat, spaceSeparatedTimeFormat})
    formats->addWidget(format);

  frameRateCombo = MakeRateCombo("frameRateCombo");
  // The filter lets Enter reach the dialog from a rate field; see eventFilter.
  frameRateCombo->installEventFilter(this);
  frameRateCombo->setToolTip(QString::fromUtf8("Ilość klatek filmu na sekundę odtwarzania"));
  frameRateLabel = MakeLabel("frameRateLabel", "&Klatki na sekundę:", frameRateCombo);

  auto* column = new QVBoxLayout(conversionPage);
  column->addWidget(timeFormatGroup);
  AddCaptionedField(column, frameRateLabel, frameRateCombo);
  column->addStretch();
}

void ParameterDialog::BuildShiftPage() {
  shiftPage = MakePage("shiftPage");
  // The field starts at 1 and takes negative numbers; OfferShift can replace its text before the
  // question is asked.
  shiftField = MakeEdit("shiftField", 7, "Wielkość przesunięcia (może być ujemna)", "1");
  shiftLabel = MakeLabel("shiftLabel", "&Przesunięcie (w klatkach):", shiftField);
  shiftStartFrames = MakeCheckBox("shiftStartFrames", "Zmieniaj klatki &startowe", nullptr, true);
  shiftEndFrames = MakeCheckBox("shiftEndFrames", "Zmieniaj klatki &końcowe",
                                "Podczas zmiany zmienia klatkę końcową", true);

  auto* column = new QVBoxLayout(shiftPage);
  column->addWidget(shiftStartFrames);
  column->addWidget(shiftEndFrames);
  column->addStretch();
  AddCaptionedField(column, shiftLabel, shiftField);
}

void ParameterDialog::BuildDisplayLengthPage() {
  displayLengthPage = MakePage("displayLengthPage");
  // Four characters limit the length to 9999 frames. With the length tied to the text, the hint
  // spreads the number over 50 characters, so the preset 150 comes to 3 frames a character.
  displayLengthField = MakeEdit("displayLengthField", 4,
                                "Ilość klatek przez, które będzie wyświetlany tekst", "150");
  displayLengthLabel =
      MakeLabel("displayLengthLabel", "Ilość &klatek wyświetlania napisów:", displayLengthField);
  overwriteEndFrames = MakeCheckBox("overwriteEndFrames", "&Nadpisz klatkę końcową",
                                    "Zmienia klatkę końcową nawet jeżeli nie jest pusta", false);
  lengthByText = MakeCheckBox("lengthByText", "&Czas zależny od długości tekstu",
                              "Czas wyświetlania uzależniony od długości wyświetlanego tekstu "
                              "(wpisana ilość klatek rozdziela się na 50 znaków)",
                              false);
  keepBeforeNextSubtitle =
      MakeCheckBox("keepBeforeNextSubtitle", "&Blokuj wielkość klatki końcowej",
                   "Jeżeli wielkość klatki końcowej musiałaby być większa niż klatka początkowa "
                   "następnej linii to będzie zmniejszona",
                   true);

  auto* column = new QVBoxLayout(displayLengthPage);
  for (QCheckBox* option : {overwriteEndFrames, lengthByText, keepBeforeNextSubtitle})
    column->addWidget(option);
  column->addStretch();
  AddCaptionedField(column, displayLengthLabel, displayLengthField);
}

void ParameterDialog::BuildGoToFramePage() {
  goToFramePage = MakePage("goToFramePage");
  goToFrameField = MakeEdit("goToFrameField", 8, "Numer klatki filmu, do której przejść", "0");
  goToFrameLabel = MakeLabel("goToFrameLabel", "&Numer klatki:", goToFrameField);
  maximumFrameCaption = MakeLabel("maximumFrameCaption", "Max:", nullptr);
  // Empty until AskGoToFrame writes the maximum for the film at hand.
  maximumFrameLabel = MakeLabel("maximumFrameLabel", "", nullptr);

  auto* maximum = new QHBoxLayout;
  maximum->addWidget(maximumFrameCaption);
  maximum->addWidget(maximumFrameLabel, 1);
  auto* column = new QVBoxLayout(goToFramePage);
  column->addStretch();
  AddCaptionedField(column, goToFrameLabel, goToFrameField);
  column->addStretch();
  column->addLayout(maximum);
}

void ParameterDialog::BuildRateChangePage() {
  rateChangePage = MakePage("rateChangePage");
  currentRateCombo = MakeRateCombo("currentRateCombo");
  currentRateLabel =
      MakeLabel("currentRateLabel", "&Obecna liczba klatek na sekundę:", currentRateCombo);
  newRateCombo = MakeRateCombo("newRateCombo");
  newRateLabel = MakeLabel("newRateLabel", "&Nowa liczba klatek na sekundę:", newRateCombo);
  // Both rate fields need the same treatment of Enter as the one on the conversion page.
  for (QComboBox* combo : {currentRateCombo, newRateCombo})
    combo->installEventFilter(this);

  auto* column = new QVBoxLayout(rateChangePage);
  AddCaptionedField(column, currentRateLabel, currentRateCombo);
  column->addStretch();
  AddCaptionedField(column, newRateLabel, newRateCombo);
  column->addStretch();
}

void ParameterDialog::ShowPage(QWidget* page) {
  // The dialog fits the page it shows, not the largest one: the other pages do not count.
  for (int i = 0; i < pages->count(); ++i) {
    QWidget* each = pages->widget(i);
    // A stacked layout leaves the size of a page with an Ignored policy out of its own size hint,
    // so the page to be shown alone sets the size. The policies are set again at every change of
    // page, since the page shown last time must now be ignored.
    const auto policy = each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    each->setSizePolicy(policy, policy);
  }
  pages->setCurrentWidget(page);
  // The stack's layout may still hold the size computed for the previous page; it has to be
  // dropped before the dialog's own layout asks for it.
  pages->layout()->invalidate();
  pages->updateGeometry();
  LayOutAgain();
}

// Drops the cached sizes and applies the new ones at once instead of at the next event. With the
// SetFixedSize constraint this also resizes the dialog, so its size is already right when
// FocusTheShownPage centres it.
void ParameterDialog::LayOutAgain() {
  layout()->invalidate();
  layout()->activate();
}

QWidget* ParameterDialog::ShownPage() const {
  QWidget* page = pages->currentWidget();
  return page == noPage_ ? nullptr : page;
}

// Sets the dialog up for a question without showing it. Fields keep their contents; only the style
// buttons, the state of their group, the title and the page change.
void ParameterDialog::PrepareFor(Question question) {
  const auto presetStyle = [this] {
    // The buttons follow the shared style, which may have changed since the dialog was last open.
    // FinishWithResult maps them back with the same numbers.
    switch (timeStyle_.value) {
      case 1:
        shortTimeFormat->setChecked(true);
        break;
      case 2:
        longTimeFormat->setChecked(true);
        break;
      case 3:
        spaceSeparatedTimeFormat->setChecked(true);
        break;
      default:  // no style known: the buttons keep their last state
        break;
    }
  };
  const auto show = [this](const char* caption, QWidget* page) {
    setWindowTitle(QString::fromUtf8(caption));
    // The dialog is as wide as its title needs: a manager cuts a title wider than the window.
    const QMargins margins = layout()->contentsMargins();
    // The minimum is set on the stack, which lies inside the dialog's margins, so these are taken
    // off: a title needing 300 pixels with margins of 11 on both sides asks for 278. It is set
    // before ShowPage, whose layout pass then takes it into account.
    pages->setMinimumWidth(
        std::max(0, TitleRoom(*this, windowTitle()) - margins.left() - margins.right()));
    ShowPage(page);
  };
  switch (question) {
    case Question::TimeToFrames:
    case Question::FramesToTime:
    case Question::FileTimesRate:
      // Three questions share this page and differ in the group: greyed for times to frames,
      // usable for frames to times, gone for the rate of a file's times, which also borrows the
      // title of frames to times.
      timeFormatGroup->setEnabled(question == Question::FramesToTime);
      // A SubRip or MPL2 file writes its times in its own form: the group would choose nothing.
      timeFormatGroup->setVisible(question != Question::FileTimesRate);
      presetStyle();
      show(question == Question::TimeToFrames ? "Czas --> Klatka" : "Klatka --> Czas",
           conversionPage);
      break;
    case Question::ShiftFrames:
      show("Dodaj/odejmij klatki", shiftPage);
      break;
    case Question::DisplayLength:
      show("Ilość klatek wyświetlania tekstu", displayLengthPage);
      break;
    case Question::GoToFrame:
      show("Skok do klatki filmu", goToFramePage);
      break;
    case Question::FrameRateChange:
      show("Zmień liczbę klatek na sekundę", rateChangePage);
      break;
    default:
      // A programming error of the caller; the dialog still opens, and only Cancel closes it.
      ShowPage(noPage_);
      boxes_.Show("Errorus", "Nieprawodłowe wywołanie okna zapytania", MessageIcon::Error,
                  MessageButtons::Ok);
      break;
  }
}

bool ParameterDialog::FinishWithResult(int result) {
  const bool ok = result == QDialog::Accepted;
  // isVisible would be false here for every control, because exec has already closed the dialog.
  // isHidden still recognises the group that PrepareFor hid for FileTimesRate, and then the shared
  // style stays untouched, as it does after Cancel.
  if (ok && !timeFormatGroup->isHidden()) {
    // The long format needs no test of its own: it is what remains when neither of the other two
    // is checked, and gives 2.
    timeStyle_.value = shortTimeFormat->isChecked()            ? 1
                       : spaceSeparatedTimeFormat->isChecked() ? 3
                                                               : 2;
  }
  // The owner is repainted after Cancel as well as after OK.
  if (QWidget* owner = parentWidget())
    owner->update();
  return ok;
}

bool ParameterDialog::ShowQuestion(Question question) {
  // The order matters: the page must be ready before exec shows it, and the style is stored before
  // the caller reads it.
  PrepareFor(question);
  return FinishWithResult(exec());
}

std::optional<TimeConversionRequest> ParameterDialog::AskTimeConversion(
    TimeDirection direction, std::optional<FrameRate> preset) {
  // Preset before the dialog is shown, because showing it selects the field's text. Without a
  // preset the rate from the last use stays.
  if (preset)
    ShowRate(frameRateCombo, *preset);
  const Question question = direction == TimeDirection::ToFrames ? Question::TimeToFrames
                            : direction == TimeDirection::ToTime ? Question::FramesToTime
                                                                 : Question::FileTimesRate;
  if (!ShowQuestion(question))
    return std::nullopt;
  // timeStyle_ was written by FinishWithResult inside ShowQuestion, so this is the style just
  // chosen. The rate is the text AcceptIfValid accepted.
  return ReadTimeConversion(frameRateCombo->currentText().toStdString(), timeStyle_.value).request;
}

std::optional<FrameRateChange> ParameterDialog::AskFrameRateChange(std::optional<FrameRate> from,
                                                                   std::optional<FrameRate> to) {
  // The two rates are preset independently: a missing one leaves its field as the user last had
  // it.
  if (from)
    ShowRate(currentRateCombo, *from);
  if (to)
    ShowRate(newRateCombo, *to);
  if (!ShowQuestion(Question::FrameRateChange))
    return std::nullopt;
  return ReadFrameRateChange(currentRateCombo->currentText().toStdString(),
                             newRateCombo->currentText().toStdString())
      .request;
}

std::optional<ShiftRequest> ParameterDialog::AskShift() {
  // nullopt stands for Cancel alone; text that fails its check never gets this far, as the dialog
  // stays open on it.
  if (!ShowQuestion(Question::ShiftFrames))
    return std::nullopt;
  return ReadShift(shiftField->text().toStdString(), shiftStartFrames->isChecked(),
                   shiftEndFrames->isChecked())
      .request;
}

std::optional<DisplayLengthOptions> ParameterDialog::AskDisplayLength() {
  if (!ShowQuestion(Question::DisplayLength))
    return std::nullopt;
  const DisplayLengthOptions options =
      ReadDisplayLength(displayLengthField->text().toStdString(), overwriteEndFrames->isChecked(),
                        lengthByText->isChecked(), keepBeforeNextSubtitle->isChecked())
          .request;
  // The field is rewritten with the number the command will really use, so that the next question
  // opens on it.
  displayLengthField->setText(QString::number(options.frames));
  return options;
}

std::optional<int32_t> ParameterDialog::AskGoToFrame(int32_t maximum) {
  maximumFrameLabel->setText(QString::number(maximum));
  if (!ShowQuestion(Question::GoToFrame))
    return std::nullopt;
  // The maximum is applied here and not by the check behind OK: with a maximum of 3200, a read
  // value of 5000 becomes 3200, without any message. The field then shows the reduced number.
  const int32_t frame =
      std::min(ReadGoToFrame(goToFrameField->text().toStdString()).request, maximum);
  goToFrameField->setText(QString::number(frame));
  return frame;
}

// Puts a suggested shift into the field for the next AskShift, in place of what was typed there
// before.
void ParameterDialog::OfferShift(int32_t frames) {
  shiftField->setText(QString::number(frames));
}

void ParameterDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, such as the window being restored, must not move the dialog or take the
  // focus from the field in use.
  if (!event->spontaneous())
    FocusTheShownPage();
}

bool ParameterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* combo = qobject_cast<QComboBox*>(watched);
    // A rate field's completer takes Enter on selected text as accepting a completion (the first
    // rate of the list) and keeps the key from the dialog; the text shown is what OK takes, so
    // the selection can go.
    if (combo && combo->lineEdit() &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      combo->lineEdit()->deselect();
    }
  }
  // The key press is not consumed: it goes on to the combo and from there to the dialog, where
  // Enter presses OK.
  return QDialog::eventFilter(watched, event);
}

void ParameterDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Other captions widths and field heights come with a new font, and the fixed size must be
  // computed again.
  if (event->type() == QEvent::FontChange)
    LayOutAgain();
}

void ParameterDialog::FocusTheShownPage() {
  // Centred on the desktop of the owner's screen at every showing.
  QScreen* where = parentWidget() ? parentWidget()->screen() : screen();
  if (!where)
    where = QGuiApplication::primaryScreen();
  // Subtracting the dialog's own centre turns a centre into a top left corner: on a free area of
  // 1920 by 1040 at 0,0 a dialog of 300 by 200 goes to 959 - 149 = 810 and 519 - 99 = 420.
  if (where)
    move(where->availableGeometry().center() - rect().center());

  QLineEdit* field = nullptr;
  QWidget* page = ShownPage();
  if (page == conversionPage) {
    // A button disabled by itself stays disabled when its group is enabled again, so the buttons
    // are brought in line with the group at every showing.
    const bool enabled = timeFormatGroup->isEnabled();
    for (QRadioButton* format : {shortTimeFormat, longTimeFormat, spaceSeparatedTimeFormat}) {
      format->setEnabled(enabled);
    }
    field = frameRateCombo->lineEdit();
    frameRateCombo->setFocus(Qt::OtherFocusReason);
  } else if (page == shiftPage) {
    field = shiftField;
  } else if (page == displayLengthPage) {
    field = displayLengthField;
  } else if (page == goToFramePage) {
    field = goToFrameField;
  } else if (page == rateChangePage) {
    field = currentRateCombo->lineEdit();
    currentRateCombo->setFocus(Qt::OtherFocusReason);
  }
  // field stays null on the empty page, where there is nothing to focus. The combos got their
  // focus above, on the combo itself and not on its line edit; for the other pages it is set here.
  // Selecting all lets the first key typed replace the old value.
  if (field) {
    if (page != conversionPage && page != rateChangePage)
      field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
  }
}

// Checks the page that is shown and closes the dialog only when its text is accepted. After a
// refusal the dialog stays open behind the message, with the typed text kept for correction.
void ParameterDialog::AcceptIfValid() {
  QWidget* page = ShownPage();
  if (!page)
    return;  // after a question the dialog does not know there is nothing to accept

  ParameterCheck check;
  if (page == conversionPage) {
    check = CheckFrameRate(frameRateCombo->currentText().toStdString());
  } else if (page == shiftPage) {
    check = CheckShift(shiftField->text().toStdString(), shiftStartFrames->isChecked(),
                       shiftEndFrames->isChecked());
  } else if (page == displayLengthPage) {
    check = CheckDisplayLength(displayLengthField->text().toStdString());
  } else if (page == rateChangePage) {
    // The current rate is checked first, and the new one only if the first passes, so one message
    // appears at a time. If the current rate is accepted and the new one refused, the focus goes
    // to the new one; if both pass, it does not move.
    check = CheckFrameRate(currentRateCombo->currentText().toStdString());
    // The refused rate gets the focus, ready to be typed over.
    QComboBox* refused = check.accepted() ? newRateCombo : currentRateCombo;
    if (check.accepted())
      check = CheckFrameRate(newRateCombo->currentText().toStdString());
    if (!check.accepted()) {
      refused->setFocus(Qt::OtherFocusReason);
      refused->lineEdit()->selectAll();
    }
  } else {
    // What remains is the go-to-frame page. The check sees the text without the maximum, which
    // AskGoToFrame applies later.
    check = CheckGotoFrame(goToFrameField->text().toStdString());
  }

  // Text that is not an integer and a value that is refused get different message boxes; accept,
  // which ends exec, is reached from the first case alone.
  switch (check.result) {
    case ParameterCheck::Result::Accepted:
      accept();
      break;
    case ParameterCheck::Result::NotAnInteger:
      ShowStandardError(boxes_, check.message);
      break;
    case ParameterCheck::Result::Refused:
      boxes_.Show(kWarningCaption, check.message, MessageIcon::Warning, MessageButtons::Ok);
      break;
  }
}

}  // namespace klatkarz
