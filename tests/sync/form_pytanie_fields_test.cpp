/*
 * Checks that FormPytanieFields works directly on the dialog's own edit boxes: text typed into the
 * dialog is read back through it, and text set through it, minus sign included, appears in the
 * dialog.
 */
#include "sync/form_pytanie_fields.h"

#include <gtest/gtest.h>

#include "dialogs/form_pytanie.h"
#include "scripted_message_boxes.h"

namespace klatkarz::testing {
namespace {

TEST(FormPytanieFields, ReadsAndWritesTheDialogsFields) {
  ScriptedMessageBoxes boxes;
  TimeStyle style{};
  TFormPytanie dialog(boxes, style);
  FormPytanieFields fields(dialog);
  dialog.EditGotoFrm->setText("1234");
  EXPECT_EQ(fields.GotoFrameText(), "1234");
  fields.SetGotoFrameText("1500");
  EXPECT_EQ(dialog.EditGotoFrm->text(), "1500");
  fields.SetShiftText("-100");
  EXPECT_EQ(dialog.EditFrm->text(), "-100");
}

}  // namespace
}  // namespace klatkarz::testing
