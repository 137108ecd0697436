/*
 * Forwards every call straight to the form's controls and keeps no copy, so a reader gets what the
 * controls hold at that moment. Frame rate, shift and length are passed on as the text in the
 * control, unparsed, which leaves turning them into numbers to the caller.
 */
#include "app/parameter_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/form_pytanie.h"

namespace klatkarz {

bool FormPytanieParameters::ShowParameterDialog(int mode) {
  return form_.ShowParameterDialog(mode);
}
QString FormPytanieParameters::FrameRateText() const {
  return form_.ComboBoxFps->currentText();
}
QString FormPytanieParameters::ShiftText() const {
  return form_.EditFrm->text();
}
bool FormPytanieParameters::ShiftStart() const {
  return form_.CheckBoxFrom->isChecked();
}
bool FormPytanieParameters::ShiftEnd() const {
  return form_.CheckBoxTo->isChecked();
}
QString FormPytanieParameters::DisplayLengthText() const {
  return form_.EditShowFrm->text();
}
// Writes to the same edit that DisplayLengthText() reads.
void FormPytanieParameters::SetDisplayLengthText(const QString& text) {
  form_.EditShowFrm->setText(text);
}
bool FormPytanieParameters::Overwrite() const {
  return form_.CheckBoxOverwrite->isChecked();
}
bool FormPytanieParameters::ByLength() const {
  return form_.CheckBoxNa100->isChecked();
}
bool FormPytanieParameters::Cap() const {
  return form_.CheckBoxNieWieksze->isChecked();
}

}  // namespace klatkarz
