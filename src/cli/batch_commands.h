#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_request.h"
#include "commands/message_boxes.h"
#include "model/frame_rate.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/text_encoding.h"

namespace klatkarz::cli {

// An option that belongs to some commands (the range, answer and output options belong to all).
struct OptionDef {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  bool takesValue() const { return !valueName.empty(); }
};
const std::vector<OptionDef>& CommandOptionDefs();
const OptionDef* FindCommandOption(std::string_view name);

// Option name to its text; a switch that is given maps to an empty text.
using CommandOptions = std::map<std::string, std::string, std::less<>>;
// The last argument is the document's encoding.
using RangeOperation = std::function<void(LineList&, MessageBoxes&, LineRange, TextEncoding)>;

// Subtitles moved onto the speech of a video, or onto the timing of a reference subtitle file.
struct SyncRequest {
  std::string video;
  int audioTrack = 0;
  bool allowCuts = true;
  std::string reference;  // set instead of `video`
  std::optional<FrameRate> fps;
};

// A command's parameters checked as the parameter dialog checks them, and the operation bound to
// them. A refusal carries the text of the warning box.
struct PreparedCommand {
  enum class Status { Ready, Refused, BadUsage };
  Status status = Status::Ready;
  std::string message;
  RangeOperation run;
  // Set instead of `run` for a command that turns the whole file into another format.
  std::optional<ConvertRequest> conversion = std::nullopt;
  // Set instead of `run` for the command that syncs the whole file to a video's speech.
  std::optional<SyncRequest> sync = std::nullopt;
};

struct BatchCommand {
  std::string_view name;
  std::string_view synopsis;  // the command's options as --help shows them
  std::string_view summary;
  std::vector<std::string_view> options;
  std::vector<std::string_view> required;
  PreparedCommand (*prepare)(const CommandOptions& options);

  bool Accepts(std::string_view option) const;
};

const std::vector<BatchCommand>& Commands();
const BatchCommand* FindCommand(std::string_view name);

}  // namespace klatkarz::cli
