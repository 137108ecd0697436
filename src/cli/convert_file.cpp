#include "cli/convert_file.h"

#include <string>

#include "cli/batch_tool.h"
#include "cli/file_io.h"
#include "cli/subtitle_conversion.h"
#include "commands/parameter_checks.h"
#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace klatkarz::cli {

namespace {

constexpr const char* kNoFrameRate =
    "Brak liczby klatek na sekundę: podaj --fps (plik nie zaczyna się nagłówkiem {1}{1}R)";

}  // namespace

int RunConversion(const BatchOptions& options, const ConvertRequest& request, MessageBoxes& boxes,
                  std::ostream& messages) {
  std::string bytes;
  IoResult read = ReadAll(options.input, bytes);
  if (!read.ok) {
    messages << read.error << '\n' << std::flush;
    return kExitFileError;
  }
  const TextEncoding encoding = DetectEncoding(bytes);
  CoreText core = FileToCoreText(bytes, encoding);
  bytes = std::string();

  const std::string_view name = options.input == "-" ? std::string_view() : options.input;
  ConversionResult result = ConvertSubtitles(core.text, name, request, boxes);
  if (result.needsFrameRate) {
    boxes.Show(kWarningCaption, kNoFrameRate, MessageIcon::Warning, MessageButtons::Ok);
    return kExitUsage;
  }
  if (!result.keptAsText.empty()) {
    boxes.Show(kWarningCaption, KeptAsTextMessage(result.keptAsText), MessageIcon::Warning,
               MessageButtons::Ok);
  }
  core.text = std::move(result.text);
  const FileBytes file = CoreTextToFile(core, encoding);
  IoResult written = WriteAll(options.inPlace ? options.input : options.output, file.bytes);
  if (!written.ok) {
    messages << written.error << '\n' << std::flush;
    return kExitFileError;
  }
  return kExitRan;
}

}  // namespace klatkarz::cli
