// Reads a document and runs one range operation of the batch tool on it: the command, its option
// texts, the line range and the answers to every question all come from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

#include "cli/batch_commands.h"
#include "cli/document_bytes.h"
#include "cli/range_request.h"
#include "fuzz_input.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace {

using namespace klatkarz;
using namespace klatkarz::cli;

// An option's text: mostly short free text, sometimes a number so that the large and negative
// values are reached without the fuzzer having to spell them.
std::string OptionText(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::to_string(data.ConsumeIntegral<int64_t>());
    case 1:
      return std::to_string(data.ConsumeIntegral<int32_t>()) + ":" +
             std::to_string(data.ConsumeIntegral<int32_t>());
    default:
      return data.ConsumeRandomLengthString(24);
  }
}

std::optional<LineRange> ChooseRange(FuzzedDataProvider& data, const VectorLineList& lines) {
  if (data.ConsumeBool()) {
    // The window's way: an editor selection, line breaks one or two characters wide.
    long long start = data.ConsumeIntegral<int32_t>();
    long long length = data.ConsumeIntegral<int32_t>();
    int breakWidth = data.ConsumeBool() ? 1 : 2;
    return SelectionLineRange(lines, start, length, breakWidth);
  }
  RangeRequest request;
  request.kind = data.PickValueInArray(
      {RangeRequest::Kind::Whole, RangeRequest::Kind::Lines, RangeRequest::Kind::Selection});
  request.a = data.ConsumeIntegral<int64_t>();
  request.b = data.ConsumeIntegral<int64_t>();
  std::string error;
  return ResolveRange(lines, request, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size > fuzz::kMaxDocumentBytes)
    return -1;
  FuzzedDataProvider data(bytes, size);

  const auto& commands = Commands();
  const BatchCommand& command =
      commands[data.ConsumeIntegralInRange<std::size_t>(0, commands.size() - 1)];
  CommandOptions options;
  for (std::string_view name : command.options) {
    const OptionDef* def = FindCommandOption(name);
    if (!def || !data.ConsumeBool())
      continue;
    options[std::string(name)] = def->takesValue() ? OptionText(data) : std::string();
  }
  PreparedCommand prepared = command.prepare(options);

  fuzz::ScriptedBoxes boxes(fuzz::ConsumeAnswers(data));
  const TextEncoding encoding = data.PickValueInArray(
      {TextEncoding::Windows1250, TextEncoding::Iso88592, TextEncoding::Utf8,
       TextEncoding::Utf8WithMark, TextEncoding::Utf16Le, TextEncoding::Utf16Be});
  std::string rangeBytes = data.ConsumeBytesAsString(32);
  std::string text = data.ConsumeRemainingBytesAsString();
  DocumentBytes document = SplitDocument(text);
  VectorLineList lines(std::move(document.lines));

  FuzzedDataProvider rangeData(reinterpret_cast<const uint8_t*>(rangeBytes.data()),
                               rangeBytes.size());
  std::optional<LineRange> range = ChooseRange(rangeData, lines);
  // Conversions (convert) are whole-file commands without a range operation.
  if (prepared.status != PreparedCommand::Status::Ready || !range || !prepared.run)
    return 0;
  prepared.run(lines, boxes, *range, encoding);
  JoinDocument(lines.Lines(), document.lineBreak, document.endsWithBreak);
  return 0;
}
