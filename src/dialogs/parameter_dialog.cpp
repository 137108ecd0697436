#include "dialogs/parameter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "commands/parameter_checks.h"
#include "dialogs/standard_error.h"

namespace klatkarz {

namespace {

// The layout below is drawn for a font 13 pixels high; a larger font scales every position so
// that the proportions stay and no text is cut.
constexpr double kDesignFontHeight = 13.0;

QFrame* MakePanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  return panel;
}

QLineEdit* MakeEdit(QWidget* parent, int maxLength, const char* hint, const char* text) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setMaxLength(maxLength);
  edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, const char* hint, bool ticked) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  if (hint)
    box->setToolTip(QString::fromUtf8(hint));
  box->setChecked(ticked);
  return box;
}

// An editable list of the usual rates; what the user types stays a text of the field and does
// not become a new item.
QComboBox* MakeRateCombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems({"12.000", "14.998", "23.976", "24.000", "25.000", "29.970", "30.000"});
  combo->model()->sort(0);
  combo->lineEdit()->setMaxLength(10);
  combo->setCurrentText("25.000");
  return combo;
}

// Written as the list writes its rates, so that a usual rate selects its item.
void ShowRate(QComboBox* combo, FrameRate rate) {
  const QString text = QString::fromStdString(rate.ToText(3));
  const int item = combo->findText(text);
  if (item >= 0)
    combo->setCurrentIndex(item);
  combo->setEditText(text);
}

QLabel* MakeLabel(QWidget* parent, const char* caption, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

}  // namespace

ParameterDialog::ParameterDialog(MessageBoxes& boxes, TimeStyle& timeStyle, QWidget* parent)
    : QDialog(parent), boxes_(boxes), timeStyle_(timeStyle) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  Panel1 = MakePanel(this);
  ComboBoxFps = MakeRateCombo(Panel1);
  ComboBoxFps->installEventFilter(this);
  ComboBoxFps->setToolTip(QString::fromUtf8("Ilość klatek filmu na sekundę odtwarzania"));
  Label1 = MakeLabel(Panel1, "&Klatki na sekundę:", ComboBoxFps);
  GroupBoxTime = new QGroupBox(QString::fromUtf8("Format czasu"), Panel1);
  GroupBoxTime->setEnabled(false);
  RadioButton1 = new QRadioButton("'0:00:00:'", GroupBoxTime);
  RadioButton2 = new QRadioButton("'00:00:00:'", GroupBoxTime);
  RadioButton3 = new QRadioButton("'00:00:00 '", GroupBoxTime);
  RadioButton2->setChecked(true);

  Panel2 = MakePanel(this);
  EditFrm = MakeEdit(Panel2, 7, "Wielkość przesunięcia (może być ujemna)", "1");
  Label2 = MakeLabel(Panel2, "&Przesunięcie (w klatkach):", EditFrm);
  CheckBoxFrom = MakeCheckBox(Panel2, "Zmieniaj klatki &startowe", nullptr, true);
  CheckBoxTo = MakeCheckBox(Panel2, "Zmieniaj klatki &końcowe",
                            "Podczas zmiany zmienia klatkę końcową", true);

  Panel3 = MakePanel(this);
  EditShowFrm = MakeEdit(Panel3, 4, "Ilość klatek przez, które będzie wyświetlany tekst", "150");
  Label3 = MakeLabel(Panel3, "Ilość &klatek wyświetlania napisów:", EditShowFrm);
  CheckBoxOverwrite = MakeCheckBox(Panel3, "&Nadpisz klatkę końcową",
                                   "Zmienia klatkę końcową nawet jeżeli nie jest pusta", false);
  CheckBoxNa100 = MakeCheckBox(Panel3, "&Czas zależny od długości tekstu",
                               "Czas wyświetlania uzależniony od długości wyświetlanego tekstu "
                               "(wpisana ilość klatek rozdziela się na 50 znaków)",
                               false);
  CheckBoxNieWieksze =
      MakeCheckBox(Panel3, "&Blokuj wielkość klatki końcowej",
                   "Jeżeli wielkość klatki końcowej musiałaby być większa niż klatka początkowa "
                   "następnej linii to będzie zmniejszona",
                   true);

  Panel4 = MakePanel(this);
  EditGotoFrm = MakeEdit(Panel4, 8, "Numer klatki filmu, do której przejść", "0");
  Label4 = MakeLabel(Panel4, "&Numer klatki:", EditGotoFrm);
  Label5 = MakeLabel(Panel4, "Max:", nullptr);
  LabelMaxFrm = MakeLabel(Panel4, "", nullptr);

  RateChangePanel = MakePanel(this);
  CurrentRateCombo = MakeRateCombo(RateChangePanel);
  CurrentRateLabel =
      MakeLabel(RateChangePanel, "&Obecna liczba klatek na sekundę:", CurrentRateCombo);
  NewRateCombo = MakeRateCombo(RateChangePanel);
  for (QComboBox* combo : {CurrentRateCombo, NewRateCombo})
    combo->installEventFilter(this);
  NewRateLabel = MakeLabel(RateChangePanel, "&Nowa liczba klatek na sekundę:", NewRateCombo);

  Button1 = new QPushButton(QString::fromUtf8("&OK"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QString::fromUtf8("&Anuluj"), this);
  connect(Button1, &QPushButton::clicked, this, &ParameterDialog::AcceptIfValid);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  // The field the dialog opens on comes first, then what qualifies it.
  setTabOrder(ComboBoxFps, RadioButton1);
  setTabOrder(RadioButton1, RadioButton2);
  setTabOrder(RadioButton2, RadioButton3);
  setTabOrder(RadioButton3, EditFrm);
  setTabOrder(EditFrm, CheckBoxFrom);
  setTabOrder(CheckBoxFrom, CheckBoxTo);
  setTabOrder(CheckBoxTo, EditShowFrm);
  setTabOrder(EditShowFrm, CheckBoxOverwrite);
  setTabOrder(CheckBoxOverwrite, CheckBoxNa100);
  setTabOrder(CheckBoxNa100, CheckBoxNieWieksze);
  setTabOrder(CheckBoxNieWieksze, EditGotoFrm);
  setTabOrder(EditGotoFrm, CurrentRateCombo);
  setTabOrder(CurrentRateCombo, NewRateCombo);
  setTabOrder(NewRateCombo, Button1);
  setTabOrder(Button1, Button2);

  LayOutPanels();
}

QList<QFrame*> ParameterDialog::Panels() const {
  return {Panel1, Panel2, Panel3, Panel4, RateChangePanel};
}

void ParameterDialog::LayOutPanels() {
  LayOut();
  for (QFrame* panel : Panels())
    panel->hide();
}

void ParameterDialog::LayOut() {
  const double scale = std::max(1.0, fontMetrics().height() / kDesignFontHeight);
  const auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  // Places a control at its designed position. Texts (labels, check boxes) grow to fit; fields
  // keep their designed width and grow only in height.
  const auto place = [&](QWidget* w, int x, int y, int width, int height) {
    const bool isField = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
    const int fitWidth = isField ? 0 : w->sizeHint().width();
    w->setGeometry(s(x), s(y), std::max(s(width), fitWidth),
                   std::max(s(height), w->sizeHint().height()));
  };

  place(Label1, 50, 93, 0, 13);
  place(ComboBoxFps, 55, 110, 81, 21);
  place(RadioButton1, 10, 15, 113, 17);
  place(RadioButton2, 10, 35, 113, 17);
  place(RadioButton3, 10, 55, 113, 17);
  place(GroupBoxTime, 7, 5, 174, 86);

  place(CheckBoxFrom, 7, 13, 0, 17);
  place(CheckBoxTo, 7, 32, 0, 17);
  place(Label2, 31, 88, 0, 13);
  place(EditFrm, 68, 106, 51, 20);

  place(CheckBoxOverwrite, 7, 18, 0, 17);
  place(CheckBoxNa100, 7, 37, 0, 17);
  place(CheckBoxNieWieksze, 7, 57, 0, 17);
  place(Label3, 11, 93, 0, 13);
  place(EditShowFrm, 70, 111, 41, 20);

  place(Label4, 65, 63, 0, 13);
  place(EditGotoFrm, 50, 81, 91, 20);
  place(Label5, 10, 110, 0, 13);
  place(LabelMaxFrm, 35, 110, 100, 13);
  // "Max:" may be wider than its designed place; the number follows it.
  LabelMaxFrm->move(std::max(LabelMaxFrm->x(), Label5->geometry().right() + 1 + s(4)),
                    LabelMaxFrm->y());

  place(CurrentRateLabel, 7, 15, 0, 13);
  place(CurrentRateCombo, 55, 32, 81, 21);
  place(NewRateLabel, 7, 70, 0, 13);
  place(NewRateCombo, 55, 87, 81, 21);

  // All panels share one size: the designed one, or larger where a text needs it.
  int width = s(186);
  int height = s(136);
  for (QFrame* panel : Panels()) {
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      width = std::max(width, child->geometry().right() + 1 + s(7));
      height = std::max(height, child->geometry().bottom() + 1 + s(5));
    }
  }
  for (QFrame* panel : Panels()) {
    panel->setGeometry(s(5), s(5), width, height);
  }
  // The designed layout centres the fields and their captions; it stays so in a wider panel.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Label1, ComboBoxFps, Label2, EditFrm, Label3, EditShowFrm, Label4, EditGotoFrm,
           CurrentRateLabel, CurrentRateCombo, NewRateLabel, NewRateCombo}) {
    w->move((width - w->width()) / 2, w->y());
  }
  GroupBoxTime->resize(width - 2 * GroupBoxTime->x(), GroupBoxTime->height());

  const int buttonTop = s(5) + height + s(4);
  const int buttonWidth =
      std::max({s(75), Button1->sizeHint().width(), Button2->sizeHint().width()});
  const int buttonHeight = std::max(s(25), Button1->sizeHint().height());
  Button1->setGeometry(s(5), buttonTop, buttonWidth, buttonHeight);
  Button2->setGeometry(s(5) + width - buttonWidth, buttonTop, buttonWidth, buttonHeight);

  setFixedSize(s(5) + width + s(5), buttonTop + buttonHeight + s(5));
}

QFrame* ParameterDialog::VisiblePanel() const {
  for (QFrame* panel : Panels()) {
    if (panel->isVisibleTo(this))
      return panel;
  }
  return nullptr;
}

void ParameterDialog::PrepareForMode(int mode) {
  for (QFrame* panel : Panels())
    panel->hide();
  const auto presetStyle = [this] {
    switch (timeStyle_.value) {
      case 1:
        RadioButton1->setChecked(true);
        break;
      case 2:
        RadioButton2->setChecked(true);
        break;
      case 3:
        RadioButton3->setChecked(true);
        break;
      default:  // no style known: the buttons keep their last state
        break;
    }
  };
  switch (mode) {
    case kTimeToFrame:
    case kFrameToTime:
      GroupBoxTime->setEnabled(mode == kFrameToTime);
      presetStyle();
      setWindowTitle(
          QString::fromUtf8(mode == kTimeToFrame ? "Czas --> Klatka" : "Klatka --> Czas"));
      Panel1->show();
      break;
    case kShiftFrames:
      setWindowTitle(QString::fromUtf8("Dodaj/odejmij klatki"));
      Panel2->show();
      break;
    case kDisplayLength:
      setWindowTitle(QString::fromUtf8("Ilość klatek wyświetlania tekstu"));
      Panel3->show();
      break;
    case kGotoFrame:
      setWindowTitle(QString::fromUtf8("Skok do klatki filmu"));
      Panel4->show();
      break;
    case kFrameRateChange:
      setWindowTitle(QString::fromUtf8("Zmień liczbę klatek na sekundę"));
      RateChangePanel->show();
      break;
    default:
      // A programming error of the caller; the dialog still opens, and only Cancel closes it.
      boxes_.Show("Errorus", "Nieprawodłowe wywołanie okna zapytania", MessageIcon::Error,
                  MessageButtons::Ok);
      break;
  }
}

bool ParameterDialog::FinishWithResult(int result) {
  const bool ok = result == QDialog::Accepted;
  if (ok) {
    timeStyle_.value = RadioButton1->isChecked() ? 1 : RadioButton3->isChecked() ? 3 : 2;
  }
  if (QWidget* owner = parentWidget())
    owner->update();
  return ok;
}

bool ParameterDialog::ShowParameterDialog(int mode) {
  PrepareForMode(mode);
  return FinishWithResult(exec());
}

std::optional<TimeConversionRequest> ParameterDialog::AskTimeConversion(
    TimeDirection direction, std::optional<FrameRate> preset) {
  if (preset)
    ShowRate(ComboBoxFps, *preset);
  if (!ShowParameterDialog(direction == TimeDirection::ToFrames ? kTimeToFrame : kFrameToTime))
    return std::nullopt;
  return ReadTimeConversion(ComboBoxFps->currentText().toStdString(), timeStyle_.value).request;
}

std::optional<FrameRateChange> ParameterDialog::AskFrameRateChange(std::optional<FrameRate> from,
                                                                   std::optional<FrameRate> to) {
  if (from)
    ShowRate(CurrentRateCombo, *from);
  if (to)
    ShowRate(NewRateCombo, *to);
  if (!ShowParameterDialog(kFrameRateChange))
    return std::nullopt;
  return ReadFrameRateChange(CurrentRateCombo->currentText().toStdString(),
                             NewRateCombo->currentText().toStdString())
      .request;
}

std::optional<ShiftRequest> ParameterDialog::AskShift() {
  if (!ShowParameterDialog(kShiftFrames))
    return std::nullopt;
  return ReadShift(EditFrm->text().toStdString(), CheckBoxFrom->isChecked(),
                   CheckBoxTo->isChecked())
      .request;
}

std::optional<DisplayLengthOptions> ParameterDialog::AskDisplayLength() {
  if (!ShowParameterDialog(kDisplayLength))
    return std::nullopt;
  const DisplayLengthOptions options =
      ReadDisplayLength(EditShowFrm->text().toStdString(), CheckBoxOverwrite->isChecked(),
                        CheckBoxNa100->isChecked(), CheckBoxNieWieksze->isChecked())
          .request;
  EditShowFrm->setText(QString::number(options.frames));
  return options;
}

std::optional<int32_t> ParameterDialog::AskGoToFrame(int32_t maximum) {
  LabelMaxFrm->setText(QString::number(maximum));
  if (!ShowParameterDialog(kGotoFrame))
    return std::nullopt;
  const int32_t frame = std::min(ReadGoToFrame(EditGotoFrm->text().toStdString()).request, maximum);
  EditGotoFrm->setText(QString::number(frame));
  return frame;
}

void ParameterDialog::OfferShift(int32_t frames) {
  EditFrm->setText(QString::number(frames));
}

void ParameterDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    FocusTheShownPanel();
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
  return QDialog::eventFilter(watched, event);
}

void ParameterDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    LayOut();
}

void ParameterDialog::FocusTheShownPanel() {
  // Centred on the desktop of the owner's screen at every showing.
  QScreen* where = parentWidget() ? parentWidget()->screen() : screen();
  if (!where)
    where = QGuiApplication::primaryScreen();
  if (where)
    move(where->availableGeometry().center() - rect().center());

  QLineEdit* field = nullptr;
  QFrame* panel = VisiblePanel();
  if (panel == Panel1) {
    const bool enabled = GroupBoxTime->isEnabled();
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
      button->setEnabled(enabled);
    }
    field = ComboBoxFps->lineEdit();
    ComboBoxFps->setFocus(Qt::OtherFocusReason);
  } else if (panel == Panel2) {
    field = EditFrm;
  } else if (panel == Panel3) {
    field = EditShowFrm;
  } else if (panel == Panel4) {
    field = EditGotoFrm;
  } else if (panel == RateChangePanel) {
    field = CurrentRateCombo->lineEdit();
    CurrentRateCombo->setFocus(Qt::OtherFocusReason);
  }
  if (field) {
    if (panel != Panel1 && panel != RateChangePanel)
      field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
  }
}

void ParameterDialog::AcceptIfValid() {
  QFrame* panel = VisiblePanel();
  if (!panel)
    return;  // after an invalid mode there is nothing to accept

  ParameterCheck check;
  if (panel == Panel1) {
    check = CheckFrameRate(ComboBoxFps->currentText().toStdString());
  } else if (panel == Panel2) {
    check = CheckShift(EditFrm->text().toStdString(), CheckBoxFrom->isChecked(),
                       CheckBoxTo->isChecked());
  } else if (panel == Panel3) {
    check = CheckDisplayLength(EditShowFrm->text().toStdString());
  } else if (panel == RateChangePanel) {
    check = CheckFrameRate(CurrentRateCombo->currentText().toStdString());
    // The refused rate gets the focus, ready to be typed over.
    QComboBox* refused = check.accepted() ? NewRateCombo : CurrentRateCombo;
    if (check.accepted())
      check = CheckFrameRate(NewRateCombo->currentText().toStdString());
    if (!check.accepted()) {
      refused->setFocus(Qt::OtherFocusReason);
      refused->lineEdit()->selectAll();
    }
  } else {
    check = CheckGotoFrame(EditGotoFrm->text().toStdString());
  }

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
