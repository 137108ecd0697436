#pragma once

#include <QString>

namespace klatkarz {

class TFormPytanie;

// The parameter dialog as the text commands use it: ask in a mode, then read the controls.
class ParameterSource {
 public:
  virtual ~ParameterSource() = default;
  // ShowParameterDialog: true when the dialog was closed with OK.
  virtual bool ShowParameterDialog(int mode) = 0;

  virtual QString FrameRateText() const = 0;      // ComboBoxFps
  virtual QString ShiftText() const = 0;          // EditFrm
  virtual bool ShiftStart() const = 0;            // CheckBoxFrom
  virtual bool ShiftEnd() const = 0;              // CheckBoxTo
  virtual QString DisplayLengthText() const = 0;  // EditShowFrm
  virtual void SetDisplayLengthText(const QString& text) = 0;
  virtual bool Overwrite() const = 0;  // CheckBoxOverwrite
  virtual bool ByLength() const = 0;   // CheckBoxNa100
  virtual bool Cap() const = 0;        // CheckBoxNieWieksze
};

// The program's parameter dialog behind that interface.
class FormPytanieParameters : public ParameterSource {
 public:
  explicit FormPytanieParameters(TFormPytanie& form) : form_(form) {}

  bool ShowParameterDialog(int mode) override;
  QString FrameRateText() const override;
  QString ShiftText() const override;
  bool ShiftStart() const override;
  bool ShiftEnd() const override;
  QString DisplayLengthText() const override;
  void SetDisplayLengthText(const QString& text) override;
  bool Overwrite() const override;
  bool ByLength() const override;
  bool Cap() const override;

 private:
  TFormPytanie& form_;
};

}  // namespace klatkarz
