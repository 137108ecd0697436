#include "cli/convert_file.h"

#include <string>

#include "cli/batch_tool.h"
#include "cli/file_io.h"
#include "cli/subtitle_conversion.h"
#include "commands/parameter_checks.h"
#include "formats/timed_subtitles.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace klatkarz::cli {

namespace {

constexpr const char* kNoFrameRate =
    "Brak liczby klatek na sekundę: podaj --fps (plik nie zaczyna się nagłówkiem {1}{1}R)";

}  // namespace

int RunConversion(const BatchOptions& options, const ConvertRequest& request, MessageBoxes& boxes,
                  std::ostream& messages) {
  MappedInput input;
  IoResult read = input.Load(options.input);
  const std::string_view bytes = input.Bytes();
  if (!read.ok) {
    messages << read.error << '\n' << std::flush;
    return kExitFileError;
  }
  const TextEncoding encoding =
      options.encoding ? WithMarkOf(*options.encoding, bytes) : DetectEncoding(bytes);
  // A UTF-16 file the user named without a mark is written back without one.
  const bool hadMark = bytes.starts_with(ByteOrderMark(encoding));
  // Without a mark to take off or UTF-16 to turn into UTF-8, the file's bytes are the core's
  // text both ways; on a large file the two copies would cost more than the conversion.
  const bool bytesAreText = ByteOrderMark(encoding).empty();
  CoreText core;
  if (!bytesAreText) {
    core = FileToCoreText(bytes, encoding);
    input.Release();
  }

  const std::string_view name = options.input == "-" ? std::string_view() : options.input;
  ConversionResult result =
      ConvertSubtitles(bytesAreText ? bytes : core.text, name, request, boxes);
  if (result.needsFrameRate) {
    boxes.Show(kWarningCaption, kNoFrameRate, MessageIcon::Warning, MessageButtons::Ok);
    return kExitUsage;
  }
  if (result.nothingParsed) {
    boxes.Show(kWarningCaption,
               "W pliku nie ma żadnego napisu w znanym formacie; nic nie zostało zapisane.",
               MessageIcon::Warning, MessageButtons::Ok);
    return kExitFileError;
  }
  if (!result.negativeLines.empty()) {
    boxes.Show(kWarningCaption,
               NegativeTimesMessage(result.negativeLines) +
                   ". Plik nie został zapisany; --keep-negative zapisuje je mimo to.",
               MessageIcon::Warning, MessageButtons::Ok);
    return kExitFileError;
  }
  if (!result.keptAsText.empty()) {
    boxes.Show(kWarningCaption, KeptAsTextMessage(result.keptAsText), MessageIcon::Warning,
               MessageButtons::Ok);
  }
  // The output may go over the input (--in-place).
  input.Release();
  FileBytes file;
  if (bytesAreText) {
    file.bytes = std::move(result.text);
  } else {
    core.text = std::move(result.text);
    file = CoreTextToFile(core, encoding);
    if (!hadMark)
      file.bytes.erase(0, ByteOrderMark(encoding).size());
  }
  IoResult written = WriteAll(options.inPlace ? options.input : options.output, file.bytes);
  if (!written.ok) {
    messages << written.error << '\n' << std::flush;
    return kExitFileError;
  }
  return kExitRan;
}

}  // namespace klatkarz::cli
