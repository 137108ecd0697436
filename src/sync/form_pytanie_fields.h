#pragma once

#include "sync/sync_interfaces.h"

namespace klatkarz {

class TFormPytanie;

// The parameter dialog's go-to mode and its two fields that the sync and delay commands use.
class FormPytanieFields : public ParameterFields {
 public:
  explicit FormPytanieFields(TFormPytanie& dialog) : dialog_(dialog) {}

  bool ShowGotoFrameDialog() override;
  std::string GotoFrameText() const override;
  void SetGotoFrameText(const std::string& text) override;
  void SetShiftText(const std::string& text) override;

 private:
  TFormPytanie& dialog_;
};

}  // namespace klatkarz
