/*
 * Carries out the text menu's commands on the editor's lines. Most handlers first show a parameter
 * dialog or a question and return with the text untouched unless it is accepted; then they hand a
 * lambda to RunRangeOperation. That suspends the subtitle display and lets ApplyToEditor run the
 * lambda on a copy of the lines and put the differences back into the document. The two five-frame
 * shifts ask nothing and go through ShiftCurrentLines, because they choose their range
 * differently.
 */
#include "app/text_commands.h"

#include "app/editor_lines.h"
#include "app/parameter_source.h"
#include "app/subtitle_display.h"
#include "app/subtitle_editor.h"
#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/line_cleanup.h"
#include "commands/space_cleanup.h"
#include "commands/time_conversion.h"
#include "dialogs/form_pytanie.h"
#include "model/numbers.h"

namespace klatkarz {
namespace {

// Has to agree with how SelStart() and SelLength() count. With the lines "ab" and "cd" the second
// starts at offset 3; a width of 2 would put it at 4, and the error would grow with each line.
constexpr int kEditorBreakWidth = 1;

}  // namespace

// No and Cancel both count as a refusal.
bool TextCommands::Confirm(const char* question) {
  return boxes_.Show("Pytanie", question, MessageIcon::Question, MessageButtons::YesNoCancel) ==
         MessageAnswer::Yes;
}

// `before` stays as it was, so that it can be compared with the result when the changes are
// written back. The range is worked out from the copied lines before the operation alters them, so
// an operation that deletes lines still starts from the right range.
void TextCommands::ApplyToEditor(const RangeOperation& operation,
                                 const std::function<LineRange(const LineList&)>& range) {
  QTextDocument& doc = *editor_.document();
  const std::vector<std::string> before = DocumentLines(doc);
  VectorLineList lines(before);
  operation(lines, range(lines));
  // Taken before the document is edited and restored afterwards, since replacing text can move the
  // caret and the scroll position.
  const SubtitleEditor::View view = editor_.SavedView();
  // An operation that changes nothing adds no undo step. The count shows this, and the view is
  // then not tied to the last step, which would belong to some earlier edit.
  const int steps = doc.availableUndoSteps();
  ReplaceChangedLines(doc, before, lines.Lines());
  if (doc.availableUndoSteps() != steps)
    editor_.KeepViewOnUndoOfLastStep();
  editor_.RestoreView(view);
}

// The suspension is a local object, so it lasts until the function returns, also when the
// operation throws. The focus change and the resync request therefore still happen while it is in
// force.
void TextCommands::RunRangeOperation(const RangeOperation& operation, bool resync) {
  DisplaySuspension suspended(display_);
  ApplyToEditor(operation, [this](const LineList& lines) {
    return SelectionLineRange(lines, editor_.SelStart(), editor_.SelLength(), kEditorBreakWidth);
  });
  editor_.setFocus();
  if (resync)
    display_.RequestResync();
}

void TextCommands::Dodajklatki1Click() {
  if (!parameters_.ShowParameterDialog(TFormPytanie::kTimeToFrame))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range) {
        // The rate is read from its text when the operation runs, which is after the dialog was
        // accepted, so it is the value just entered.
        const float fps = FrameRateFromText(parameters_.FrameRateText().toStdString());
        TimeToFrames(lines, boxes_, timeStyle_, fps, range);
      },
      false);
}

void TextCommands::KlatkaCzas1Click() {
  if (!parameters_.ShowParameterDialog(TFormPytanie::kFrameToTime))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range) {
        const float fps = FrameRateFromText(parameters_.FrameRateText().toStdString());
        FramesToTime(lines, boxes_, timeStyle_, fps, range);
      },
      false);
}

// The only one of the dialog commands that asks for a resync after the change.
void TextCommands::Dodajklatki2Click() {
  if (!parameters_.ShowParameterDialog(TFormPytanie::kShiftFrames))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range) {
        const int32_t shift = ReadInteger(parameters_.ShiftText().toStdString());
        // The start and end switches are passed on separately, so the dialog decides which of the
        // two the shift applies to.
        ShiftFrames(lines, boxes_, shift, parameters_.ShiftStart(), parameters_.ShiftEnd(), range);
      },
      true);
}

void TextCommands::Zmieczaswywietlaniatekstu1Click() {
  if (!parameters_.ShowParameterDialog(TFormPytanie::kDisplayLength))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range) {
        DisplayLengthOptions options;
        options.frames = ReadInteger(parameters_.DisplayLengthText().toStdString());
        // The box shows the value that was used.
        parameters_.SetDisplayLengthText(QString::number(options.frames));
        options.overwrite = parameters_.Overwrite();
        options.byLength = parameters_.ByLength();
        options.cap = parameters_.Cap();
        SetDisplayLength(lines, boxes_, options, range);
      },
      false);
}

// Differs from RunRangeOperation in what an empty selection means: here it is the caret's line
// alone. The resync is always requested.
void TextCommands::ShiftCurrentLines(int32_t shift) {
  DisplaySuspension suspended(display_);
  const long long selStart = editor_.SelStart();
  const long long selLength = editor_.SelLength();
  const int caretLine = editor_.CaretLine();
  ApplyToEditor(
      [this, shift](LineList& lines, LineRange range) {
        // Start and end are both shifted, whatever the dialog's switches say.
        ShiftFrames(lines, boxes_, shift, true, true, range);
      },
      [&](const LineList& lines) {
        if (selLength > 0) {
          return SelectionLineRange(lines, selStart, selLength, kEditorBreakWidth);
        }
        // Without a selection only the caret's line; none when the caret stands after the last
        // line break.
        const int first = std::min(caretLine, lines.Count());
        return LineRange{first, std::min(first + 1, lines.Count())};
      });
  editor_.setFocus();
  display_.RequestResync();
}

void TextCommands::Przesuni1Click() {
  ShiftCurrentLines(5);
}

void TextCommands::Przesunicietekstuo5klatekdotyu1Click() {
  ShiftCurrentLines(-5);
}

void TextCommands::Posortujnapisyrosnco1Click() {
  if (!Confirm("Posortować napisy?"))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range) { SortByStartFrame(lines, boxes_, range); }, false);
}

void TextCommands::Wyczypustelinieentery1Click() {
  if (!Confirm("Usunąć puste linie tekstu?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range) { DeleteEmptyLines(lines, range); },
                    false);
}

void TextCommands::WyczyscLinieBezTekstuFClick() {
  if (!Confirm("Usunąć linie bez tekstu?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range) { DeleteLinesWithoutText(lines, range); },
                    false);
}

void TextCommands::Wyczyinformacjeokolorze1Click() {
  // The question warns that everything in curly brackets will be removed except the first two
  // pairs, so a user can lose more than colours.
  if (!Confirm("Usunięcie informacji o kolorze\nspowoduje wyczyszczenie wszystkich napisów w "
               "nawiasach klamrowych\n(wyłączając dwie pierwsze pary nawiasów)\n\nUsunąć "
               "informacje o kolorach?")) {
    return;
  }
  RunRangeOperation(
      [this](LineList& lines, LineRange range) { RemoveColourInfo(lines, boxes_, range); }, false);
}

void TextCommands::Usupodwjnespacje1Click() {
  if (!Confirm("Usunąć podwójne spacje?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range) { RemoveDoubleSpaces(lines, range); },
                    false);
}

void TextCommands::Ususpacjemi1Click() {
  if (!Confirm("Usunąć spacje między cyframi?"))
    return;
  RunRangeOperation(
      [](LineList& lines, LineRange range) { RemoveSpacesBetweenDigits(lines, range); }, false);
}

void TextCommands::Ususpacjezaiprzed1Click() {
  // The question tells the user to run the command again when there are several spaces around the
  // bar; RemoveSpacesAroundBar is called once per run.
  if (!Confirm("Usunąć spacje przed i za podzielnikiem wiersza (|)?\n\nJeżeli dookoła | jest "
               "więcej spacji wywołaj funkcję kilka razy.")) {
    return;
  }
  RunRangeOperation([](LineList& lines, LineRange range) { RemoveSpacesAroundBar(lines, range); },
                    false);
}

void TextCommands::Usuzbspacjenakoculinii1Click() {
  if (!Confirm("Usunąć spacje na końcu linii?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range) { RemoveTrailingSpaces(lines, range); },
                    false);
}

}  // namespace klatkarz
