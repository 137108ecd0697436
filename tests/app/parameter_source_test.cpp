/*
 * Checks the adapter through which commands read the parameter dialog. The adapter and the test
 * hold the same dialog, so a value set on a control must come back through the adapter, and a text
 * set through the adapter must appear in its control. The last test runs the dialog itself and
 * checks the answer for each of its buttons.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/parameter_source.h"
#include "app_test_support.h"
#include "dialogs/form_pytanie.h"
#include "scripted_message_boxes.h"

namespace klatkarz {
namespace {

class FormPytanieParametersTest : public ::testing::Test {
 protected:
  FormPytanieParametersTest() { testing::App(); }
  testing::ScriptedMessageBoxes boxes;
  TimeStyle timeStyle;
  TFormPytanie form{boxes, timeStyle};
  FormPytanieParameters parameters{form};
};

TEST_F(FormPytanieParametersTest, ReadsAndWritesTheDialogsControls) {
  form.ComboBoxFps->setCurrentText("23.976");
  form.EditFrm->setText("-12");
  // Start and end get opposite values, as do the by-length and cap boxes below, so that two
  // getters reading each other's box would be noticed.
  form.CheckBoxFrom->setChecked(false);
  form.CheckBoxTo->setChecked(true);
  form.EditShowFrm->setText("80");
  form.CheckBoxOverwrite->setChecked(true);
  form.CheckBoxNa100->setChecked(true);
  form.CheckBoxNieWieksze->setChecked(false);
  EXPECT_EQ(parameters.FrameRateText(), "23.976");
  EXPECT_EQ(parameters.ShiftText(), "-12");
  EXPECT_FALSE(parameters.ShiftStart());
  EXPECT_TRUE(parameters.ShiftEnd());
  EXPECT_EQ(parameters.DisplayLengthText(), "80");
  EXPECT_TRUE(parameters.Overwrite());
  EXPECT_TRUE(parameters.ByLength());
  EXPECT_FALSE(parameters.Cap());
  parameters.SetDisplayLengthText("42");
  EXPECT_EQ(form.EditShowFrm->text(), "42");
}

TEST_F(FormPytanieParametersTest, ShowsTheDialogAndTellsOkFromCancel) {
  // Armed before the call, because ShowParameterDialog does not return until the dialog closes;
  // the timer fires in the dialog's own event loop and presses the button there.
  QTimer::singleShot(0, [this] { form.Button1->click(); });
  EXPECT_TRUE(parameters.ShowParameterDialog(TFormPytanie::kShiftFrames));
  QTimer::singleShot(0, [this] { form.Button2->click(); });
  EXPECT_FALSE(parameters.ShowParameterDialog(TFormPytanie::kShiftFrames));
}

}  // namespace
}  // namespace klatkarz
