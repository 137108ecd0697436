/*
 * Hands the sync commands' reads and writes straight to the parameter dialog's widgets, converting
 * between QString and UTF-8; no copy is kept, so the widgets hold the values.
 */
#include "sync/form_pytanie_fields.h"

#include "dialogs/form_pytanie.h"

namespace klatkarz {

bool FormPytanieFields::ShowGotoFrameDialog() {
  return dialog_.ShowParameterDialog(TFormPytanie::kGotoFrame);
}

std::string FormPytanieFields::GotoFrameText() const {
  return dialog_.EditGotoFrm->text().toStdString();
}

void FormPytanieFields::SetGotoFrameText(const std::string& text) {
  dialog_.EditGotoFrm->setText(QString::fromStdString(text));
}

void FormPytanieFields::SetShiftText(const std::string& text) {
  dialog_.EditFrm->setText(QString::fromStdString(text));
}

}  // namespace klatkarz
