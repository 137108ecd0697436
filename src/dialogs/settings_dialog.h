#pragma once

// The main window and the tests reach the controls directly, so their classes come along.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commands/message_boxes.h"
#include "dialogs/settings_applier.h"
#include "settings/settings.h"

namespace klatkarz {

// The settings dialog ("Ustawienia", Ctrl+U): the values of the "Settings" section. It is
// filled afresh from memory on every use, so nothing typed and cancelled survives.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // ShowSubtitleFrames' value for "until the next subtitle", shown as 0 in the dialog.
  static constexpr int32_t kUntilNextSubtitle = 9999999;

  explicit SettingsDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

  // The body of EditSettings: fills the dialog from `settings`, shows it modally
  // and, after OK, writes the controls back into `settings` and applies them. Returns whether
  // OK was chosen; on Cancel nothing changes. Nothing is written to the settings file here.
  bool Edit(Settings& settings, SettingsApplier& applier);

  // The parts of Edit, for tests and for a caller that shows the dialog its own way. An unknown
  // NewFileEncoding shows as the first encoding and is replaced by it only in ApplyTo.
  void FillFrom(const Settings& settings);
  void ApplyTo(Settings& settings, SettingsApplier& applier) const;

  // The longest backup interval the dialog accepts: a day.
  static constexpr int32_t kMaxAutoSaveInterval = 86400;

  QGroupBox* GroupBox3;  // "Interfejs"
  QCheckBox* CheckBoxToolBar;
  QGroupBox* GroupBox2;  // "Napisy"
  QCheckBox* CheckBoxAutoSub;
  QLabel* Label2;
  QLineEdit* EditDlugoscWyswietlaniaNapisu;
  QCheckBox* CheckBoxSubtitlesOnPicture;  // "Napisy na obrazie"
  QGroupBox* Odtwarzanie;
  QCheckBox* CheckBoxWOknie;
  QCheckBox* CheckBoxAutoPlay;
  QGroupBox* GroupBox1;  // "Edycja"
  QCheckBox* CheckBoxOgniskoNaRichEdit;
  QLabel* Label3;
  QLineEdit* EditEditorFontSize;
  QLabel* Label1;
  QLineEdit* EditSzybkoscReakcji;
  QCheckBox* CheckBoxKoncowaReakcja;
  QCheckBox* CheckBoxReakcjaPrzyOpoznieniu;
  QGroupBox* GroupChecks;  // the limits of "Sprawdź napisy…"
  QLabel* LabelMinDisplayMs;
  QLineEdit* EditMinDisplayMs;
  QLabel* LabelMaxDisplayMs;
  QLineEdit* EditMaxDisplayMs;
  QLabel* LabelMaxCharsPerSecond;
  QLineEdit* EditMaxCharsPerSecond;
  // Misspelt words among the problems of the checks.
  QCheckBox* CheckBoxCheckSpelling;
  QGroupBox* GroupFiles;  // "Pliki"
  QLabel* LabelAutoSaveInterval;
  QLineEdit* EditAutoSaveInterval;
  QLabel* LabelNewFileEncoding;
  QComboBox* ComboNewFileEncoding;  // the encoding labels; each item's data is its key
  QPushButton* Button1;             // OK
  QPushButton* Button2;             // Anuluj

 public slots:
  // Accepts only an editor font size of 6 to 22 and a backup interval of 0 to 86400 seconds;
  // otherwise says so, puts the focus on the field and keeps the dialog open.
  void AcceptIfValid();

 private:
  // Refuses a field with a "Błąd" box, then selects it for typing again.
  void Refuse(QLineEdit* edit, const char* text);

  MessageBoxes& boxes_;
};

}  // namespace klatkarz
