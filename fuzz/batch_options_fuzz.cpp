// The batch tool's command line: the input is the argument list, NUL-separated. Parsing never
// touches a file; a command line that parses is also prepared and its range resolved.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/range_request.h"
#include "model/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  using namespace klatkarz;
  using namespace klatkarz::cli;
  if (size > 4096)
    return -1;
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(bytes[i]);
    }
  }
  args.push_back(current);

  ParseResult parsed = ParseArguments(args);
  if (!parsed.options || parsed.options->help)
    return 0;
  parsed.options->command->prepare(parsed.options->commandOptions);
  VectorLineList lines({"{1}{2}a", "", "{3}{4}b|c"});
  std::string error;
  ResolveRange(lines, parsed.options->range, error);
  return 0;
}
