/*
 * Builds the settings window in code and carries values between its controls and a Settings
 * object. Edit runs one round: FillFrom loads the controls, the modal loop waits for the user, and
 * after OK ApplyTo stores the values and calls the SettingsApplier. OK goes through AcceptIfValid,
 * which closes the dialog only when the font size and the backup interval are in range, so within
 * Edit ApplyTo can rely on both. Number fields other than the interval are read leniently through
 * ReadEdit. A new setting needs a control, a place in a layout and in the tab order, and a line in
 * both FillFrom and ApplyTo.
 */
#include "dialogs/settings_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/center_on_screen.h"
#include "model/numbers.h"
#include "model/text_encoding.h"

namespace klatkarz {

namespace {

// Leading blanks, one sign, digits up to the first other character; no digits give 0.
int32_t ReadEdit(const QLineEdit* edit) {
  return ReadInteger(edit->text().toStdString());
}

// The parent owns the box, so nothing here deletes it. Caption and hint are UTF-8 literals with
// Polish letters, and an "&" in the caption marks the access key.
QCheckBox* CheckBox(QWidget* parent, const char* caption, const char* hint) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setToolTip(QString::fromUtf8(hint));
  return box;
}

// The width is measured in the field's own font: maxLength + 2 zeros plus 12 pixels, so a limit of
// 4 gives room for "000000" and 12 pixels. The limit counts characters, a sign included, so four
// of them hold at most 9999. The "0" is only a starting text until FillFrom runs.
QLineEdit* NumberEdit(QWidget* parent, int maxLength, const char* hint) {
  auto* edit = new QLineEdit("0", parent);
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(maxLength + 2, '0')) + 12);
  edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

// The backup interval only as a plain number of seconds in range: a typing slip must not turn
// backups off the way a lenient read of "abc" as 0 would.
std::optional<int32_t> ReadAutoSaveInterval(const QLineEdit* edit) {
  // toInt reports failure for empty text, for trailing letters and for a number too large for int,
  // so `number` tells a typed 0 from no number at all. " 60 " gives 60 and "0" gives 0, while "",
  // "60s" and "86401" give nothing.
  bool number = false;
  const int value = edit->text().trimmed().toInt(&number);
  if (!number || value < 0 || value > SettingsDialog::kMaxAutoSaveInterval)
    return std::nullopt;
  return value;
}

// A label whose access key moves the focus to its field; long captions wrap.
QLabel* EditLabel(QWidget* parent, const char* caption, const char* hint, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setToolTip(QString::fromUtf8(hint));
  label->setWordWrap(true);
  // The access key works only through the buddy, so the field has to exist before its label is
  // made. That is why the constructor creates each field first.
  label->setBuddy(buddy);
  return label;
}

// The label takes all the spare width and the field keeps its own, so the fields of a group line
// up at the right edge. The row has no parent yet; the addLayout call that receives it takes it
// over.
QHBoxLayout* Row(QLabel* label, QWidget* field) {
  auto* row = new QHBoxLayout;
  row->addWidget(label, 1);
  row->addWidget(field, 0, Qt::AlignVCenter);
  return row;
}

}  // namespace

// Works in four steps: controls, layouts, tab order, connections. The controls are children of
// their group boxes and these of the dialog, so Qt deletes them all with it. No setting is read
// here; the values come with FillFrom.
SettingsDialog::SettingsDialog(MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), boxes_(boxes) {
  setWindowTitle("Ustawienia");
  setMinimumWidth(470);

  GroupBox3 = new QGroupBox("Interfejs", this);
  CheckBoxToolBar = CheckBox(GroupBox3, "&Pokazuj pasek narzędzi",
                             "Włącza / wyłacza pasek narzedi okna głownego");

  GroupBox2 = new QGroupBox("Napisy", this);
  CheckBoxAutoSub =
      CheckBox(GroupBox2, "Automatycznie &włącz wyświetlanie napisów po wczytaniu pliku tekstowego",
               "Włącza wyświetlanie napisów po wczytaniu pliku z napisami");
  // The field and its label share one hint, so the tool tip is the same over both.
  const char* lengthHint =
      "Ilość klatek, przez które będzie wyświetlany napis jeżeli w linii ta wielkość została "
      "nieprawidłowo określona";
  EditDlugoscWyswietlaniaNapisu = NumberEdit(GroupBox2, 4, lengthHint);
  Label2 = EditLabel(
      GroupBox2, "Ilość &klatek wyświetlania napisu o nieokreślonej długości (0 - do nast. napisu)",
      lengthHint, EditDlugoscWyswietlaniaNapisu);
  // The subtitle over the video as well: where the subtitle window cannot keep its place.
  CheckBoxSubtitlesOnPicture =
      CheckBox(GroupBox2, "&Napisy na obrazie",
               "Wyświetla napisy także na obrazie filmu (przydatne na pulpitach Wayland)");

  Odtwarzanie = new QGroupBox("Odtwarzanie", this);
  CheckBoxWOknie = CheckBox(Odtwarzanie, "&Odtwarzaj film w osobnym oknie",
                            "Wyświetla film w osobnym oknie (nie w oknie programu)");
  CheckBoxAutoPlay = CheckBox(Odtwarzanie, "&Automatycznie odtwarzaj film po wczytaniu",
                              "Po poprawnym wczytaniu film zostaje automatycznie odtwarzany");

  GroupBox1 = new QGroupBox("Edycja", this);
  GroupBox1->setToolTip("Ustala wielkość czcionki użytej w edytorze napsów");
  CheckBoxOgniskoNaRichEdit =
      CheckBox(GroupBox1, "Ognisko na &pole edycyjne po wyświetleniu napisu",
               "Utrzymuje \"ognisko\" na polu edycyjnym (ułatwia edycję ale może powodować "
               "przykrywanie napisów)");
  EditEditorFontSize = NumberEdit(GroupBox1, 3, "Wielkość czcionek użytych w edytorze napsów");
  Label3 = EditLabel(GroupBox1, "Wielkość &czcionek edytora (6 do 22)",
                     "Ustala wielkość czcionki użytej w edytorze napsów", EditEditorFontSize);
  const char* reactionHint =
      "Tyle klatek odejmuje się od klatki wstawianej z filmu, gdy film jest odtwarzany. Przy "
      "zatrzymanym filmie wstawiana jest klatka widoczna na obrazie";
  EditSzybkoscReakcji = NumberEdit(GroupBox1, 4, reactionHint);
  Label1 =
      EditLabel(GroupBox1, "&Szybkość reakcji w klatkach (odejmowana tylko podczas odtwarzania)",
                reactionHint, EditSzybkoscReakcji);
  CheckBoxKoncowaReakcja =
      CheckBox(GroupBox1, "&Zastosuj dla: \"Wstaw klatkę filmu do linii (jako klatkę końcową)\"",
               "Uwzględnia szybkość reakcji przy wstawianiu klatki końcowej");
  CheckBoxReakcjaPrzyOpoznieniu =
      CheckBox(GroupBox1, "&Uwzględnij przy badaniu opóźnienia napisów względem filmu",
               "Uwzględnia szybkość reakcji przy pomiarze opóźnienia napisów względem filmu");

  GroupChecks = new QGroupBox(QString::fromUtf8("Sprawdzanie napisów"), this);
  EditMinDisplayMs = NumberEdit(GroupChecks, 6, "Krócej wyświetlany napis jest zgłaszany");
  LabelMinDisplayMs = EditLabel(GroupChecks, "Najkrótszy czas wyświetlania napisu (ms)",
                                "Krócej wyświetlany napis jest zgłaszany", EditMinDisplayMs);
  EditMaxDisplayMs = NumberEdit(GroupChecks, 6, "Dłużej wyświetlany napis jest zgłaszany");
  LabelMaxDisplayMs =
      EditLabel(GroupChecks, "Najdłuższy czas wyświetlania napisu (ms, 0 - bez limitu)",
                "Dłużej wyświetlany napis jest zgłaszany", EditMaxDisplayMs);
  EditMaxCharsPerSecond =
      NumberEdit(GroupChecks, 3, "Napis do przeczytania szybciej jest zgłaszany");
  LabelMaxCharsPerSecond =
      EditLabel(GroupChecks, "Najwięcej znaków na sekundę (0 - bez limitu)",
                "Napis do przeczytania szybciej jest zgłaszany", EditMaxCharsPerSecond);
  CheckBoxCheckSpelling =
      CheckBox(GroupChecks, "Zgłaszaj błędy pisowni",
               "Słowa spoza słownika (gdy sprawdzanie pisowni jest włączone w menu Edycja)");

  GroupFiles = new QGroupBox("Pliki", this);
  const char* intervalHint = "Co ile sekund zapisywać kopię zapasową niezapisanych zmian";
  // Five characters are just enough for 86400, the largest interval ReadAutoSaveInterval lets
  // through.
  EditAutoSaveInterval = NumberEdit(GroupFiles, 5, intervalHint);
  LabelAutoSaveInterval =
      EditLabel(GroupFiles, "Kopia zapasowa niezapisanych z&mian co (s, 0 - bez kopii)",
                intervalHint, EditAutoSaveInterval);
  const char* encodingHint = "Kodowanie, w którym zostanie zapisany nowy dokument";
  ComboNewFileEncoding = new QComboBox(GroupFiles);
  ComboNewFileEncoding->setToolTip(QString::fromUtf8(encodingHint));
  // The label is what the user sees and the key, kept as the item's data, is what ApplyTo stores.
  // FillFrom finds the item by its label, so the labels must differ from each other.
  for (const TextEncoding encoding : kChoosableEncodings) {
    ComboNewFileEncoding->addItem(QString::fromUtf8(EncodingLabel(encoding)),
                                  QString::fromUtf8(EncodingKey(encoding)));
  }
  LabelNewFileEncoding =
      EditLabel(GroupFiles, "Kodowanie nowego &dokumentu", encodingHint, ComboNewFileEncoding);

  Button1 = new QPushButton("OK", this);
  // Enter presses OK from the fields. With autoDefault off, Anuluj does not become the default
  // button when it gets the focus.
  Button1->setDefault(true);
  Button2 = new QPushButton("Anuluj", this);
  Button2->setAutoDefault(false);

  // A layout made with the group box as its parent is installed on it at once. The order of the
  // calls below is the order on screen, which the tab order further down has to match.
  auto* interfejs = new QVBoxLayout(GroupBox3);
  interfejs->addWidget(CheckBoxToolBar);
  auto* napisy = new QVBoxLayout(GroupBox2);
  napisy->addWidget(CheckBoxAutoSub);
  napisy->addLayout(Row(Label2, EditDlugoscWyswietlaniaNapisu));
  napisy->addWidget(CheckBoxSubtitlesOnPicture);
  auto* odtwarzanie = new QVBoxLayout(Odtwarzanie);
  odtwarzanie->addWidget(CheckBoxWOknie);
  odtwarzanie->addWidget(CheckBoxAutoPlay);
  auto* edycja = new QVBoxLayout(GroupBox1);
  edycja->addWidget(CheckBoxOgniskoNaRichEdit);
  edycja->addLayout(Row(Label3, EditEditorFontSize));
  edycja->addLayout(Row(Label1, EditSzybkoscReakcji));
  edycja->addWidget(CheckBoxKoncowaReakcja);
  edycja->addWidget(CheckBoxReakcjaPrzyOpoznieniu);
  auto* checks = new QVBoxLayout(GroupChecks);
  checks->addLayout(Row(LabelMinDisplayMs, EditMinDisplayMs));
  checks->addLayout(Row(LabelMaxDisplayMs, EditMaxDisplayMs));
  checks->addLayout(Row(LabelMaxCharsPerSecond, EditMaxCharsPerSecond));
  checks->addWidget(CheckBoxCheckSpelling);
  auto* files = new QVBoxLayout(GroupFiles);
  files->addLayout(Row(LabelAutoSaveInterval, EditAutoSaveInterval));
  files->addLayout(Row(LabelNewFileEncoding, ComboNewFileEncoding));

  auto* buttons = new QHBoxLayout;
  // Equal stretches on both sides keep the two buttons in the middle.
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);

  // Two columns of three groups: one column of six would not fit a 768-pixel screen.
  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox3);
  left->addWidget(GroupBox2);
  left->addWidget(Odtwarzanie);
  // The stretch takes the height left over when the other column is taller, so the groups keep
  // their natural height and stay at the top.
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox1);
  right->addWidget(GroupChecks);
  right->addWidget(GroupFiles);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* main = new QVBoxLayout(this);
  main->addLayout(columns);
  main->addLayout(buttons);
  // The dialog always has the size its contents ask for, and the user cannot resize it.
  main->setSizeConstraint(QLayout::SetFixedSize);

  // The order on screen: the left column from top to bottom, the right column, then the buttons. A
  // control added to a layout belongs at the same place in this list.
  QWidget* order[] = {CheckBoxToolBar,
                      CheckBoxAutoSub,
                      EditDlugoscWyswietlaniaNapisu,
                      CheckBoxSubtitlesOnPicture,
                      CheckBoxWOknie,
                      CheckBoxAutoPlay,
                      CheckBoxOgniskoNaRichEdit,
                      EditEditorFontSize,
                      EditSzybkoscReakcji,
                      CheckBoxKoncowaReakcja,
                      CheckBoxReakcjaPrzyOpoznieniu,
                      EditMinDisplayMs,
                      EditMaxDisplayMs,
                      EditMaxCharsPerSecond,
                      CheckBoxCheckSpelling,
                      EditAutoSaveInterval,
                      ComboNewFileEncoding,
                      Button1,
                      Button2};
  // Each call puts one control right after the one before it, so the pairs must be linked from the
  // first to the last. The loop starts at 1 because every step looks back at order[i - 1].
  for (std::size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);

  // OK is not tied to accept() directly: the checks in AcceptIfValid decide whether the dialog
  // closes. Anuluj closes it without any check.
  connect(Button1, &QPushButton::clicked, this, &SettingsDialog::AcceptIfValid);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// ApplyTo is the only step that writes to `settings`, and it runs after exec() has returned
// Accepted, so a cancelled dialog leaves both the settings and the program as they were.
bool SettingsDialog::Edit(Settings& settings, SettingsApplier& applier) {
  FillFrom(settings);
  // The size is settled before the dialog is placed, since centring depends on it.
  adjustSize();
  CenterOnScreen(*this);
  // The same dialog can be shown again and would otherwise keep the focus where the last use left
  // it.
  CheckBoxToolBar->setFocus();
  if (exec() != QDialog::Accepted)
    return false;
  ApplyTo(settings, applier);
  return true;
}

// Sets each control that ApplyTo reads. One left out would keep the text of an earlier use, and OK
// would store that.
void SettingsDialog::FillFrom(const Settings& settings) {
  CheckBoxToolBar->setChecked(settings.ShowToolBar);
  CheckBoxAutoSub->setChecked(settings.AutoShowSubtitles);
  // The field holds four characters and the marker 9999999 has seven, so it could not be shown as
  // it is. ApplyTo turns the 0 back into the marker.
  EditDlugoscWyswietlaniaNapisu->setText(settings.ShowSubtitleFrames == kUntilNextSubtitle
                                             ? QString("0")
                                             : QString::number(settings.ShowSubtitleFrames));
  CheckBoxWOknie->setChecked(settings.MovieInWindow);
  CheckBoxAutoPlay->setChecked(settings.AutoPlayMovie);
  CheckBoxOgniskoNaRichEdit->setChecked(settings.RichEditFocus);
  EditEditorFontSize->setText(QString::number(settings.EditorFontSize));
  EditSzybkoscReakcji->setText(QString::number(settings.ReactionSpeed));
  CheckBoxKoncowaReakcja->setChecked(settings.ReactionForEndFrameToo);
  CheckBoxReakcjaPrzyOpoznieniu->setChecked(settings.ReactionForDelayCheckToo);
  CheckBoxSubtitlesOnPicture->setChecked(settings.SubtitlesOnPicture);
  EditMinDisplayMs->setText(QString::number(settings.MinDisplayMs));
  EditMaxDisplayMs->setText(QString::number(settings.MaxDisplayMs));
  EditMaxCharsPerSecond->setText(QString::number(settings.MaxCharsPerSecond));
  CheckBoxCheckSpelling->setChecked(settings.CheckSpelling);
  EditAutoSaveInterval->setText(QString::number(settings.AutoSaveInterval));
  const std::optional<TextEncoding> encoding =
      EncodingFromKey(settings.NewFileEncoding.toStdString());
  // Matched by label, so "utf-16be" shows as the one UTF-16 item.
  const int index = encoding ? ComboNewFileEncoding->findText(
                                   QString::fromUtf8(EncodingLabel(*encoding)), Qt::MatchExactly)
                             : -1;
  // findText gives -1 when no item matches, and so does an unknown key above. Passing -1 on would
  // leave the box without a current item, and ApplyTo would then find no key to store; the first
  // item is chosen instead.
  ComboNewFileEncoding->setCurrentIndex(index < 0 ? 0 : index);
}

// Each applier call comes right after its value was stored and passes the stored value. A caller
// that skips AcceptIfValid gets no range check on the font size; the interval is checked again
// below.
void SettingsDialog::ApplyTo(Settings& settings, SettingsApplier& applier) const {
  settings.ShowToolBar = CheckBoxToolBar->isChecked();
  applier.SetToolBarVisible(settings.ShowToolBar);
  settings.AutoShowSubtitles = CheckBoxAutoSub->isChecked();
  // ReadEdit gives 0 for text without digits too, so "0", an empty field and "abc" all store
  // kUntilNextSubtitle, while "120" stores 120.
  const int32_t frames = ReadEdit(EditDlugoscWyswietlaniaNapisu);
  settings.ShowSubtitleFrames = frames == 0 ? kUntilNextSubtitle : frames;
  settings.MovieInWindow = CheckBoxWOknie->isChecked();
  applier.ApplyVideoPlacement(settings.MovieInWindow);
  settings.AutoPlayMovie = CheckBoxAutoPlay->isChecked();
  settings.RichEditFocus = CheckBoxOgniskoNaRichEdit->isChecked();
  settings.EditorFontSize = ReadEdit(EditEditorFontSize);
  applier.SetEditorFontSize(settings.EditorFontSize);
  settings.ReactionSpeed = ReadEdit(EditSzybkoscReakcji);
  settings.ReactionForEndFrameToo = CheckBoxKoncowaReakcja->isChecked();
  settings.ReactionForDelayCheckToo = CheckBoxReakcjaPrzyOpoznieniu->isChecked();
  settings.SubtitlesOnPicture = CheckBoxSubtitlesOnPicture->isChecked();
  settings.MinDisplayMs = ReadEdit(EditMinDisplayMs);
  settings.MaxDisplayMs = ReadEdit(EditMaxDisplayMs);
  settings.MaxCharsPerSecond = ReadEdit(EditMaxCharsPerSecond);
  settings.CheckSpelling = CheckBoxCheckSpelling->isChecked();
  // The test is whether a number was read, not whether it is zero, so 0 is stored like any other
  // interval. Text that is refused leaves the old value in place, and SetBackupInterval then gets
  // that old value.
  if (const std::optional<int32_t> interval = ReadAutoSaveInterval(EditAutoSaveInterval))
    settings.AutoSaveInterval = *interval;
  applier.SetBackupInterval(settings.AutoSaveInterval);
  // A key the item stands for already (the other UTF-16 byte order) is kept.
  const std::optional<TextEncoding> stored =
      EncodingFromKey(settings.NewFileEncoding.toStdString());
  // Compared by label because two keys can share one item: a stored "utf-16be" stays when the
  // UTF-16 item is still selected. An unknown key, or a different item, is replaced by the key in
  // the item's data.
  if (!stored || QString::fromUtf8(EncodingLabel(*stored)) != ComboNewFileEncoding->currentText()) {
    settings.NewFileEncoding = ComboNewFileEncoding->currentData().toString();
  }
}

// Uses the same two readers as ApplyTo, so the value checked is the value stored: "12p" is read as
// 12, passes and is stored as 12. The first field that fails ends the check, so the user gets one
// message at a time.
void SettingsDialog::AcceptIfValid() {
  const int32_t size = ReadEdit(EditEditorFontSize);
  if (size < 6 || size > 22) {
    Refuse(EditEditorFontSize, "Wartość wielkości czcionki musi być z zakresu 6 do 22.");
    return;
  }
  if (!ReadAutoSaveInterval(EditAutoSaveInterval)) {
    Refuse(EditAutoSaveInterval,
           "Odstęp między kopiami zapasowymi musi być liczbą sekund z zakresu 0 do 86400.");
    return;
  }
  accept();
}

// The focus is set after the box has been answered, so that it ends up in the field. With the
// whole text selected, the next key typed replaces the refused value.
void SettingsDialog::Refuse(QLineEdit* edit, const char* text) {
  boxes_.Show("Błąd", text, MessageIcon::Error, MessageButtons::Ok);
  edit->setFocus();
  edit->selectAll();
}

}  // namespace klatkarz
