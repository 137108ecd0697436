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
            dialog_.okButton->click();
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

  // Types each text into `field` of the dialog's question `ask` and gives the batch tool's
  // `command` the same text as --frames: both refuse it with one message, or the dialog's request
  // run by `runRequest` changes the document as the batch command does.
  template <typename Request>
  void ExpectAgreement(
      QLineEdit* field, const char* command, const std::function<std::optional<Request>()>& ask,
      const std::function<void(LineList&, MessageBoxes&, LineRange, const Request&)>& runRequest) {
    for (const char* text : kTypedTexts) {
      SCOPED_TRACE(text);
      boxes.shown.clear();
      TypeAndOk typing(dialog, field, QString::fromUtf8(text));
      const std::optional<Request> gui = ask();
      const cli::PreparedCommand batch = Batch(command, {{"--frames", text}});
      if (!gui) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(batch.status, cli::PreparedCommand::Status::Refused);
        EXPECT_EQ(batch.message, boxes.shown[0].text);
        continue;
      }
      ASSERT_EQ(batch.status, cli::PreparedCommand::Status::Ready);
      EXPECT_EQ(RunOnDocument(batch.run),
                RunOnDocument([&](LineList& lines, MessageBoxes& b, LineRange range, TextEncoding) {
                  runRequest(lines, b, range, *gui);
                }));
    }
  }

  static constexpr const char* kTypedTexts[] = {"10",   "$10", " 12", "+7", "-5",
                                                "0x1F", "0",   "abc", "",   "1.5"};

  ScriptedMessageBoxes boxes;
  TimeStyle timeStyle;
  ParameterDialog dialog{boxes, timeStyle};
};

TEST_F(ParameterAgreementTest, ShiftTextsGiveOneValueInBoth) {
  ExpectAgreement<ShiftRequest>(
      dialog.shiftField, "shift", [this] { return dialog.AskShift(); },
      [](LineList& lines, MessageBoxes& b, LineRange range, const ShiftRequest& r) {
        ShiftFrames(lines, b, r.frames, r.shiftStart, r.shiftEnd, range);
      });
}

TEST_F(ParameterAgreementTest, DollarTenIsSixteenFramesInBoth) {
  TypeAndOk typing(dialog, dialog.shiftField, "$10");
  const std::optional<ShiftRequest> gui = dialog.AskShift();
  ASSERT_TRUE(gui);
  EXPECT_EQ(gui->frames, 16);
  const cli::PreparedCommand batch = Batch("shift", {{"--frames", "$10"}});
  EXPECT_EQ(RunOnDocument(batch.run),
            (std::vector<std::string>{"{116}{216}Ala", "{316}{}ma", "{1016}{}kota"}));
}

TEST_F(ParameterAgreementTest, DisplayLengthTextsGiveOneValueInBoth) {
  ExpectAgreement<DisplayLengthOptions>(
      dialog.displayLengthField, "display-length", [this] { return dialog.AskDisplayLength(); },
      [](LineList& lines, MessageBoxes& b, LineRange range, const DisplayLengthOptions& o) {
        SetDisplayLength(lines, b, o, range);
      });
}

}  // namespace
}  // namespace klatkarz::testing
