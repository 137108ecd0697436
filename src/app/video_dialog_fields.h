/*
 * Lets the video commands reach the parameter dialog through the VideoDialogFields interface.
 * Go-to and shift calls pass to a FormPytanieFields built over the same dialog, while the
 * last-frame text goes straight to the label.
 */
#pragma once

#include "app/video_wiring.h"
#include "sync/form_pytanie_fields.h"

namespace klatkarz {

class TFormPytanie;

// The parameter dialog's fields of the video commands, and its label LabelMaxFrm.
class FormPytanieVideoFields : public VideoDialogFields {
 public:
  explicit FormPytanieVideoFields(TFormPytanie& dialog) : dialog_(dialog), fields_(dialog) {}

  bool ShowGotoFrameDialog() override { return fields_.ShowGotoFrameDialog(); }
  std::string GotoFrameText() const override { return fields_.GotoFrameText(); }
  void SetGotoFrameText(const std::string& text) override { fields_.SetGotoFrameText(text); }
  void SetShiftText(const std::string& text) override { fields_.SetShiftText(text); }
  void SetMaxFrameText(const std::string& text) override;

 private:
  // Not owned: the dialog has to outlive this object.
  TFormPytanie& dialog_;
  FormPytanieFields fields_;
};

}  // namespace klatkarz
