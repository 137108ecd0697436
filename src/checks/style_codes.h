#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klatkarz {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A stretch of one row drawn in one style. Unstyled text has every flag off and no colour.
struct StyledRun {
  std::string text;
  bool italic = false;
  bool bold = false;
  bool underline = false;
  bool strikeout = false;
  std::optional<Rgb> colour;
  bool operator==(const StyledRun&) const = default;
};

using StyledRow = std::vector<StyledRun>;

// The rows of one subtitle's text (without its frame groups) as a viewer sees them. The rows are
// split at the first "|" only, exactly as the subtitle window splits them, so a later "|" stays
// visible in the second row. The MicroDVD codes {y:…} (i, b, u, s, several at once), {c:$BBGGRR},
// {f:…} and {s:…} are hidden; a lower-case code styles the rest of its row, an upper-case one
// ({Y:…}, {C:…}, …) the rest of the subtitle. A later colour replaces an earlier one; style flags
// only add up. Any other {…} group, and a "{" without its "}", is shown as text. Adjacent text of
// one style forms one run; a row without visible text has no runs.
std::vector<StyledRow> ReadStyledRows(std::string_view text);

// The length of the hidden style code that starts at `pos` (a "{"), or 0 when no code starts there.
std::size_t StyleCodeLength(std::string_view text, std::size_t pos);
// The same for a line as the editor holds it (UTF-16); the length counts UTF-16 units.
std::size_t StyleCodeLength(std::u16string_view text, std::size_t pos);

// The characters a viewer reads: the text without its style codes and without any "|", appended
// to `out`. Rows are cut at the first "|" before codes are looked for, as `ReadStyledRows` does.
void AppendReadableText(std::string_view text, std::string& out);

}  // namespace klatkarz
