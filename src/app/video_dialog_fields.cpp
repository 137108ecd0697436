/*
 * Writes the last-frame text into the parameter dialog's label, reading it as UTF-8.
 */
#include "app/video_dialog_fields.h"

#include <QLabel>

#include "dialogs/form_pytanie.h"

namespace klatkarz {

void FormPytanieVideoFields::SetMaxFrameText(const std::string& text) {
  dialog_.LabelMaxFrm->setText(QString::fromStdString(text));
}

}  // namespace klatkarz
