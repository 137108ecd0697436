/*
 * Turns menu choices into edits of the subtitle document. A command gets its parameters from a
 * dialog or a yes/no question, leaves with nothing changed when the user backs out, and otherwise
 * wraps one free function in a lambda for RunRangeOperation. ApplyToEditor runs that lambda on a
 * list of the document's lines and hands the lists from before and after to Commit. The nudges
 * call ApplyToEditor with their own choice of lines, and SetVideoFrameRate commits by itself. The
 * collaborators are held by reference, so they must outlive the object.
 */
#include "document/text_commands.h"

#include <QString>

#include "commands/display_length.h"
#include "commands/frame_shift.h"
#include "commands/line_cleanup.h"
#include "commands/space_cleanup.h"
#include "commands/time_conversion.h"
#include "document/long_work.h"
#include "document/subtitle_document.h"
#include "editor/subtitle_editor.h"
#include "formats/frame_rate_change.h"
#include "model/rate_header.h"

namespace klatkarz {
namespace {

// The rate header names `rate`: rewritten where there is one (its byte-order mark kept), put
// before the first line where there is none.
void PutRateHeader(LineList& lines, FrameRate rate) {
  if (DocumentFrameRate(lines)) {
    const std::string first = lines.Get(0);
    // The length of the mark is what stripping it takes off: a UTF-8 mark before a 12-byte header
    // gives 15 - 12 = 3. Everything after those bytes is replaced, so the header must have the
    // line to itself.
    const std::size_t mark = first.size() - WithoutByteOrderMark(first).size();
    lines.Put(0, first.substr(0, mark) + MakeRateHeader(rate));
  } else {
    lines.Insert(0, MakeRateHeader(rate));
  }
}

}  // namespace

// No, Cancel and any other answer all count as a refusal.
bool TextCommands::Confirm(const char* question) {
  return boxes_.Show("Pytanie", question, MessageIcon::Question, MessageButtons::YesNoCancel) ==
         MessageAnswer::Yes;
}

std::optional<FrameRate> TextCommands::DocumentRate() const {
  return DocumentFrameRate(document_);
}

// `range` is asked only once the lines have been read, so it can clamp to their count. The
// document is written by Commit alone, after the operation has returned; if the operation throws,
// nothing has been committed.
void TextCommands::ApplyToEditor(const RangeOperation& operation,
                                 const std::function<LineRange(const LineList&)>& range) {
  // Declared first so that it is still alive while Commit reports its progress through it.
  LongWork work(*document_.Editor().window());
  // Kept unchanged beside the working list, because Commit needs both states to find the lines
  // that differ.
  const std::vector<std::string> before = document_.Lines();
  VectorLineList lines(before);
  operation(lines, range(lines), document_.Encoding());
  document_.Commit(before, lines.Lines(),
                   [&work](int done, int total) { work.Progress(done, total); });
}

void TextCommands::RunRangeOperation(const RangeOperation& operation, bool resync) {
  // Held to the end of the scope, so the display comes back only after the commit, the focus
  // change and the resync request.
  DisplaySuspension suspended(display_);
  SubtitleEditor& editor = document_.Editor();
  ApplyToEditor(operation, [this, &editor](const LineList&) {
    return document_.SelectionRange(editor.SelStart(), editor.SelLength());
  });
  editor.setFocus();
  if (resync)
    display_.RequestResync();
}

void TextCommands::TimeToFrames() {
  const std::optional<TimeConversionRequest> request =
      prompt_.AskTimeConversion(TimeDirection::ToFrames, DocumentRate());
  if (!request)
    return;
  // Set only after the dialog was accepted, and before the run, because the lambda passes
  // timeStyle_ on. Being a reference, it carries the chosen style beyond this command.
  timeStyle_.value = request->style;
  RunRangeOperation(
      [this, fps = request->frameRate](LineList& lines, LineRange range, TextEncoding encoding) {
        // The namespace is spelled out because the member function of the same name hides the free
        // one; the other commands do so for the same reason.
        klatkarz::TimeToFrames(lines, boxes_, timeStyle_, fps, range, encoding);
      },
      false);
}

void TextCommands::FramesToTime() {
  const std::optional<TimeConversionRequest> request =
      prompt_.AskTimeConversion(TimeDirection::ToTime, DocumentRate());
  if (!request)
    return;
  timeStyle_.value = request->style;
  RunRangeOperation(
      [this, fps = request->frameRate](LineList& lines, LineRange range, TextEncoding encoding) {
        klatkarz::FramesToTime(lines, boxes_, timeStyle_, fps, range, encoding);
      },
      false);
}

void TextCommands::ShiftFrames() {
  const std::optional<ShiftRequest> request = prompt_.AskShift();
  if (!request)
    return;
  // A shift moves frames under the playing position, hence the resync; commands that pass false
  // leave the display without that request.
  RunRangeOperation(
      [this, r = *request](LineList& lines, LineRange range, TextEncoding encoding) {
        klatkarz::ShiftFrames(lines, boxes_, r.frames, r.shiftStart, r.shiftEnd, range, encoding);
      },
      true);
}

void TextCommands::SetDisplayLength() {
  const std::optional<DisplayLengthOptions> options = prompt_.AskDisplayLength();
  if (!options)
    return;
  RunRangeOperation(
      [this, o = *options](LineList& lines, LineRange range, TextEncoding encoding) {
        klatkarz::SetDisplayLength(lines, boxes_, o, range, encoding);
      },
      false);
}

void TextCommands::ChangeFrameRate() {
  const std::optional<double> videoRate = videoFrameRate_();
  // Without a video, or when Nearest finds no rate for it, the prompt gets no suggestion for the
  // new rate.
  std::optional<FrameRateChange> change = prompt_.AskFrameRateChange(
      DocumentRate(), videoRate ? FrameRate::Nearest(*videoRate) : std::nullopt);
  if (!change)
    return;
  // Rescaling from a rate the header does not name leaves the header naming a rate the frames are
  // no longer at; a timed save would use it.
  const std::optional<FrameRate> header = DocumentRate();
  bool rewriteHeader = false;
  // Asked only when a header exists and disagrees with the typed rate. If the header says 25 and
  // the user typed 23.976, Yes converts from 23.976 and rewrites the header, No converts from 25,
  // and anything else stops before any line is touched.
  if (header && *header != change->from) {
    const QString typed = QString::fromStdString(change->from.ToText());
    const QString named = QString::fromStdString(header->ToText());
    const QString question =
        QStringLiteral(
            "Jako obecną liczbę klatek na sekundę podano %1, a linia {1}{1} napisów podaje %2.\n\n"
            "Tak: przelicz z %1 i wpisz %3 w linii {1}{1}.\n"
            "Nie: przelicz z %2, według linii {1}{1}.\n"
            "Anuluj: nic nie zmieniaj.")
            .arg(typed, named, QString::fromStdString(change->to.ToText()));
    switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                        MessageButtons::YesNoCancel)) {
      case MessageAnswer::Yes:
        rewriteHeader = true;
        break;
      case MessageAnswer::No:
        change->from = *header;
        break;
      default:
        return;
    }
  }
  RunRangeOperation(
      [this, c = *change, rewriteHeader](LineList& lines, LineRange range, TextEncoding encoding) {
        const bool headerInRange = range.first == 0 && range.end > 0;
        klatkarz::ChangeFrameRate(lines, boxes_, c.from, c.to, range, encoding);
        if (rewriteHeader && headerInRange)
          PutRateHeader(lines, c.to);
      },
      true);
}

void TextCommands::SetVideoFrameRate() {
  const std::optional<double> videoRate = videoFrameRate_();
  const std::optional<FrameRate> rate = videoRate ? FrameRate::Nearest(*videoRate) : std::nullopt;
  // Covers both a missing video and a video rate that Nearest cannot match.
  if (!rate) {
    boxes_.Show("Informacja", "Najpierw otwórz plik wideo.", MessageIcon::Information,
                MessageButtons::Ok);
    return;
  }
  DisplaySuspension suspended(display_);
  // Bypasses RunRangeOperation because the header belongs to the first line whatever is selected.
  const std::vector<std::string> before = document_.Lines();
  VectorLineList lines(before);
  PutRateHeader(lines, *rate);
  document_.Commit(before, lines.Lines());
  document_.Editor().setFocus();
  display_.RequestResync();
}

void TextCommands::ShiftCurrentLines(int32_t shift) {
  DisplaySuspension suspended(display_);
  SubtitleEditor& editor = document_.Editor();
  // Selection and caret are read up front, before ApplyToEditor starts its work, and the range
  // lambda uses these saved values.
  const long long selStart = editor.SelStart();
  const long long selLength = editor.SelLength();
  const int caretLine = document_.CaretLine();
  ApplyToEditor(
      [this, shift](LineList& lines, LineRange range, TextEncoding encoding) {
        klatkarz::ShiftFrames(lines, boxes_, shift, true, true, range, encoding);
      },
      [&](const LineList& lines) {
        if (selLength > 0)
          return document_.SelectionRange(selStart, selLength);
        // Without a selection only the caret's line; none when the caret stands after the last
        // line break.
        const int first = std::min(caretLine, lines.Count());
        return LineRange{first, std::min(first + 1, lines.Count())};
      });
  editor.setFocus();
  display_.RequestResync();
}

void TextCommands::NudgeForward() {
  // Goes through ShiftCurrentLines rather than ShiftFrames, so without a selection one line moves
  // and not the whole document.
  ShiftCurrentLines(5);
}

void TextCommands::NudgeBack() {
  ShiftCurrentLines(-5);
}

void TextCommands::SortByStart() {
  if (!Confirm("Posortować napisy?"))
    return;
  RunRangeOperation(
      [this](LineList& lines, LineRange range, TextEncoding encoding) {
        SortByStartFrame(lines, boxes_, range, encoding);
      },
      false);
}

void TextCommands::DeleteEmptyLines() {
  if (!Confirm("Usunąć puste linie tekstu?"))
    return;
  // The lambda captures nothing: this operation needs neither the message boxes nor the encoding,
  // only the lines and the range.
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::DeleteEmptyLines(lines, range); },
                    false);
}

void TextCommands::DeleteLinesWithoutText() {
  if (!Confirm("Usunąć linie bez tekstu?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::DeleteLinesWithoutText(lines, range); },
                    false);
}

void TextCommands::RemoveColour() {
  // The question spells out the side effect: text in braces is cleared throughout, apart from the
  // first two pairs, which hold the frame numbers.
  if (!Confirm("Usunięcie informacji o kolorze\nspowoduje wyczyszczenie wszystkich napisów w "
               "nawiasach klamrowych\n(wyłączając dwie pierwsze pary nawiasów)\n\nUsunąć "
               "informacje o kolorach?")) {
    return;
  }
  RunRangeOperation(
      [this](LineList& lines, LineRange range, TextEncoding encoding) {
        RemoveColourInfo(lines, boxes_, range, encoding);
      },
      false);
}

void TextCommands::RemoveDoubleSpaces() {
  if (!Confirm("Usunąć podwójne spacje?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::RemoveDoubleSpaces(lines, range); },
                    false);
}

void TextCommands::RemoveSpacesBetweenDigits() {
  if (!Confirm("Usunąć spacje między cyframi?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::RemoveSpacesBetweenDigits(lines, range); },
                    false);
}

void TextCommands::RemoveSpacesAroundBar() {
  // The question warns that one run may leave spaces where several stand beside a bar, and that
  // the command is then to be repeated.
  if (!Confirm("Usunąć spacje przed i za podzielnikiem wiersza (|)?\n\nJeżeli dookoła | jest "
               "więcej spacji wywołaj funkcję kilka razy.")) {
    return;
  }
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::RemoveSpacesAroundBar(lines, range); },
                    false);
}

void TextCommands::RemoveTrailingSpaces() {
  if (!Confirm("Usunąć spacje na końcu linii?"))
    return;
  RunRangeOperation([](LineList& lines, LineRange range,
                       TextEncoding) { klatkarz::RemoveTrailingSpaces(lines, range); },
                    false);
}

}  // namespace klatkarz
