/*
 * Takes one command line from its arguments to an exit status. Arguments are parsed and the
 * command's parameters checked before the document is read. Whole-file conversions and syncs then
 * go to functions of their own, while a range operation runs here on the lines in memory. The
 * result is written as the last step, so a refused parameter, a bad range or a line that cannot be
 * encoded ends the run before that write.
 */
#include "cli/batch_tool.h"

#include <new>
#include <utility>

#include "cli/convert_file.h"
#include "cli/encoded_document.h"
#include "cli/file_io.h"
#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/range_request.h"
#include "cli/reference_sync_file.h"
#include "cli/stream_message_boxes.h"
#include "cli/sync_file.h"
#include "commands/parameter_checks.h"
#include "model/line_list.h"
#include "recovery/interrupted_save.h"

namespace klatkarz::cli {

namespace {

int UsageError(std::ostream& messages, const std::string& problem) {
  messages << "klatkarz-batch: " << problem << '\n' << UsageHint() << std::flush;
  return kExitUsage;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& help, std::ostream& messages) {
  ParseResult parsed = ParseArguments(args);
  if (!parsed.options)
    return UsageError(messages, parsed.error);
  BatchOptions& options = *parsed.options;
  if (options.help) {
    help << HelpText() << std::flush;
    return kExitRan;
  }

  // The answers move into the message boxes here; `options` is still used below, but without them.
  StreamMessageBoxes boxes(messages, std::move(options.answers));
  // `prepare` sees only the options, so a wrong parameter is reported without reading the
  // document.
  PreparedCommand command = options.command->prepare(options.commandOptions);
  switch (command.status) {
    case PreparedCommand::Status::BadUsage:
      return UsageError(messages, command.message);
    case PreparedCommand::Status::Refused:
      boxes.Show(kWarningCaption, command.message, MessageIcon::Warning, MessageButtons::Ok);
      return kExitUsage;
    case PreparedCommand::Status::Ready:
      break;
  }
  // A file whose last save in place was ended half-way gets its old text back first if the
  // user says so.
  if (options.input != "-" && !recovery::OfferInterruptedSave(options.input, boxes))
    return kExitFileError;
  // A conversion or a sync leaves `run` empty, and calling an empty std::function throws, so both
  // must return before the range path below.
  if (command.conversion) {
    if (options.range.kind != RangeRequest::Kind::Whole)
      return UsageError(messages,
                        "polecenie convert obejmuje cały plik (bez --lines i --selection)");
    return RunConversion(options, *command.conversion, boxes, messages);
  }

  if (command.sync) {
    if (options.range.kind != RangeRequest::Kind::Whole)
      return UsageError(messages, "polecenie sync obejmuje cały plik (bez --lines i --selection)");
    if (!command.sync->reference.empty())
      return RunReferenceSync(options, *command.sync, messages);
    return RunSync(options, *command.sync, messages);
  }

  std::string bytes;
  IoResult read = ReadAll(options.input, bytes);
  if (!read.ok) {
    messages << read.error << '\n' << std::flush;
    return kExitFileError;
  }
  EncodedDocument document = ReadDocument(std::move(bytes), options.encoding);
  // Only the lines move out; the encoding, mark, line break and tail stay in `document` for
  // WriteDocument.
  VectorLineList lines(std::move(document.text.lines));

  std::string rangeError;
  std::optional<LineRange> range =
      ResolveRange(lines, options.range, rangeError, document.encoding);
  if (!range)
    return UsageError(messages, rangeError);

  command.run(lines, boxes, *range, document.encoding);

  DocumentOutput output = WriteDocument(lines.TakeLines(), document);
  // Checked before WriteAll: a single line that cannot be encoded ends the run with status 1 and
  // no output.
  if (!output.unwritableLines.empty()) {
    messages << "klatkarz-batch: "
             << UnwritableLinesMessage(output.unwritableLines, document.encoding) << '\n'
             << std::flush;
    return kExitFileError;
  }
  // An empty `output` makes WriteAll use standard output.
  IoResult written = WriteAll(options.inPlace ? options.input : options.output, output.bytes);
  if (!written.ok) {
    messages << written.error << '\n' << std::flush;
    return kExitFileError;
  }
  return kExitRan;
}

}  // namespace

// Only running out of memory becomes a status here; other exceptions pass on to the caller.
int RunBatchTool(const std::vector<std::string>& args, std::ostream& help, std::ostream& messages) {
  try {
    return RunCommand(args, help, messages);
  } catch (const std::bad_alloc&) {
    // Every write happens after the work is done, so nothing was written yet.
    messages << "klatkarz-batch: za mało pamięci; nic nie zostało zapisane\n" << std::flush;
    return kExitFileError;
  }
}

}  // namespace klatkarz::cli
