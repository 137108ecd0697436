// The window's parameter dialog and the batch tool read the same typed texts to the same values:
// a text the dialog accepts gives the batch tool's command the same result, and a text it refuses
// the batch tool refuses with the same message.
#include <gtest/gtest.h>

#include <QEvent>

#include "app_test_support.h"
#include "cli/batch_commands.h"
#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "dialogs/parameter_dialog.h"
#include "model/line_list.h"
#include "scripted_message_boxes.h"

namespace klatkarz::testing {
namespace {

// Types `text` into a field of the dialog when it shows and presses OK; a refused text leaves the
// dialog open, and it is then cancelled.
class TypeAndOk : public QObject {
 public:
  TypeAndOk(ParameterDialog& dialog, QLineEdit* field, QString text)
      : dialog_(dialog), field_(field), text_(std::move(text)) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      QMetaObject::invokeMethod(
          &dialog_,
          [this] {
            field_->setText(text_);
            dialog_.Button1->click();
            if (dialog_.isVisible())
              dialog_.reject();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  ParameterDialog& dialog_;
  QLineEdit* field_;
  QString text_;
};

const std::vector<std::string> kDocument = {"{100}{200}Ala", "{300}{}ma", "{1000}{}kota"};

std::vector<std::string> RunOnDocument(const cli::RangeOperation& operation) {
  VectorLineList lines(kDocument);
  ScriptedMessageBoxes boxes;
  operation(lines, boxes, LineRange{0, lines.Count()}, TextEncoding::Windows1250);
  return lines.Lines();
}

class ParameterAgreementTest : public ::testing::Test {
 protected:
  ParameterAgreementTest() { App(); }

  // What the batch tool makes of the command with these options.
  static cli::PreparedCommand Batch(const char* command, cli::CommandOptions options) {
    return cli::FindCommand(command)->prepare(options);
  }

  ScriptedMessageBoxes boxes;
  TimeStyle timeStyle;
  ParameterDialog dialog{boxes, timeStyle};
};

const char* const kTypedTexts[] = {"10", "$10", " 12", "+7", "-5", "0x1F", "0", "abc", "", "1.5"};

TEST_F(ParameterAgreementTest, ShiftTextsGiveOneValueInBoth) {
  for (const char* text : kTypedTexts) {
    SCOPED_TRACE(text);
    boxes.shown.clear();
    TypeAndOk typing(dialog, dialog.EditFrm, QString::fromUtf8(text));
    const std::optional<ShiftRequest> gui = dialog.AskShift();
    const cli::PreparedCommand batch = Batch("shift", {{"--frames", text}});
    if (!gui) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(batch.status, cli::PreparedCommand::Status::Refused);
      EXPECT_EQ(batch.message, boxes.shown[0].text);
      continue;
    }
    ASSERT_EQ(batch.status, cli::PreparedCommand::Status::Ready);
    EXPECT_EQ(RunOnDocument(batch.run),
              RunOnDocument([&](LineList& lines, MessageBoxes& b, LineRange range, TextEncoding) {
                ShiftFrames(lines, b, gui->frames, gui->shiftStart, gui->shiftEnd, range);
              }));
  }
}

TEST_F(ParameterAgreementTest, DollarTenIsSixteenFramesInBoth) {
  TypeAndOk typing(dialog, dialog.EditFrm, "$10");
  const std::optional<ShiftRequest> gui = dialog.AskShift();
  ASSERT_TRUE(gui);
  EXPECT_EQ(gui->frames, 16);
  const cli::PreparedCommand batch = Batch("shift", {{"--frames", "$10"}});
  EXPECT_EQ(RunOnDocument(batch.run),
            (std::vector<std::string>{"{116}{216}Ala", "{316}{}ma", "{1016}{}kota"}));
}

TEST_F(ParameterAgreementTest, DisplayLengthTextsGiveOneValueInBoth) {
  for (const char* text : kTypedTexts) {
    SCOPED_TRACE(text);
    boxes.shown.clear();
    TypeAndOk typing(dialog, dialog.EditShowFrm, QString::fromUtf8(text));
    const std::optional<DisplayLengthOptions> gui = dialog.AskDisplayLength();
    const cli::PreparedCommand batch = Batch("display-length", {{"--frames", text}});
    if (!gui) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(batch.status, cli::PreparedCommand::Status::Refused);
      EXPECT_EQ(batch.message, boxes.shown[0].text);
      continue;
    }
    ASSERT_EQ(batch.status, cli::PreparedCommand::Status::Ready);
    EXPECT_EQ(RunOnDocument(batch.run),
              RunOnDocument([&](LineList& lines, MessageBoxes& b, LineRange range, TextEncoding) {
                SetDisplayLength(lines, b, *gui, range);
              }));
  }
}

}  // namespace
}  // namespace klatkarz::testing
