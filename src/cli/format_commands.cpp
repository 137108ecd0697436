/*
 * Checks the option texts of the two format commands and packs them into a PreparedCommand. The
 * frame-rate change becomes an operation to run later over a range of lines, while convert becomes
 * a request for the whole file. Neither function touches a document.
 */
#include "cli/format_commands.h"

#include <optional>
#include <string>

#include "formats/frame_rate_change.h"
#include "model/frame_rate.h"

namespace klatkarz::cli {

namespace {

using Status = PreparedCommand::Status;

// The text the parameter dialog refuses a rate with.
constexpr const char* kBadFrameRate = "Nieprawidłowa ilość klatek na sekundę";

// No value means the option was not given; a switch that was given yields an empty text, so
// callers can tell the two apart.
std::optional<std::string> Value(const CommandOptions& options, std::string_view name) {
  auto it = options.find(name);
  if (it == options.end())
    return std::nullopt;
  return it->second;
}

}  // namespace

PreparedCommand PrepareChangeFrameRate(const CommandOptions& options) {
  const std::optional<FrameRate> from = FrameRate::Parse(Value(options, "--from").value_or(""));
  const std::optional<FrameRate> to = FrameRate::Parse(Value(options, "--to").value_or(""));
  if (!from || !to)
    return {Status::Refused, kBadFrameRate, {}};
  // The rates are captured by value because the operation runs after this function has returned.
  return {Status::Ready,
          {},
          [from = *from, to = *to](LineList& lines, MessageBoxes& boxes, LineRange range,
                                   TextEncoding encoding) {
            ChangeFrameRate(lines, boxes, from, to, range, encoding);
          }};
}

PreparedCommand PrepareConvert(const CommandOptions& options) {
  ConvertRequest request;
  const std::string to = Value(options, "--to").value_or("");
  if (to == "microdvd") {
    request.to = OutputFormat::FrameLines;
  } else if (to == "srt") {
    request.to = OutputFormat::SubRip;
  } else if (to == "mpl2") {
    request.to = OutputFormat::Mpl2;
  } else {
    // A missing --to arrives here as empty text. BadUsage prints the usage hint, while Refused
    // shows a warning box; both end with status 2.
    return {Status::BadUsage, "opcja --to polecenia convert przyjmuje microdvd, srt albo mpl2", {}};
  }
  // Without --fps the rate stays unset, which is allowed; a rate that is given but does not parse
  // is refused.
  if (const std::optional<std::string> fps = Value(options, "--fps")) {
    request.fps = FrameRate::Parse(*fps);
    if (!request.fps)
      return {Status::Refused, kBadFrameRate, {}};
  }
  request.keepNegative = Value(options, "--keep-negative").has_value();
  // The status is Ready by default and `run` stays empty; RunCommand looks at `conversion` first.
  PreparedCommand command;
  command.conversion = request;
  return command;
}

}  // namespace klatkarz::cli
