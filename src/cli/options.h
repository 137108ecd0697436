#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_commands.h"
#include "cli/range_request.h"
#include "commands/message_boxes.h"
#include "model/text_encoding.h"

namespace klatkarz::cli {

struct BatchOptions {
  bool help = false;
  const BatchCommand* command = nullptr;
  CommandOptions commandOptions;
  RangeRequest range;
  std::deque<MessageAnswer> answers;
  std::optional<TextEncoding> encoding;  // empty: detected from the file
  std::string input = "-";               // "-" is standard input
  std::string output;                    // empty or "-" is standard output
  bool inPlace = false;
};

struct ParseResult {
  std::optional<BatchOptions> options;
  std::string error;  // why the command line was refused, when options is empty
};

// The arguments after the program name.
ParseResult ParseArguments(const std::vector<std::string>& args);

}  // namespace klatkarz::cli
