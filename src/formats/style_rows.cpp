/*
 * Translates text styling between the frame form, where rows are joined by '|' and styled by
 * groups {Y:x} for the whole text or {y:x} for one row, and the SubRip and MPL2 forms. SubRip uses
 * tag pairs around the rows, MPL2 a leading slash for italics. The SubRip writer checks itself by
 * running its rows through the SubRip reader here, so a change to one of the two affects what the
 * other lets through. Groups and tags that cannot be matched stay in the text as ordinary
 * characters.
 */
#include "formats/style_rows.h"

namespace klatkarz {
namespace {

constexpr std::string_view kStyleLetters = "ibu";

std::string OpenTag(char letter) {
  return std::string{'<', letter, '>'};
}

std::string CloseTag(char letter) {
  return std::string{'<', '/', letter, '>'};
}

bool UsesTag(std::string_view row, char letter) {
  return row.find(OpenTag(letter)) != std::string_view::npos ||
         row.find(CloseTag(letter)) != std::string_view::npos;
}

// The style letter of a group {y:x} (or {Y:x} with `capital`) at the start of `text`, or 0.
char LeadingGroup(std::string_view text, bool capital) {
  // The length is tested first because indexes 0 to 4 are read. A match is exactly five characters
  // long, the number the callers remove or step over.
  if (text.size() < 5 || text[0] != '{' || text[1] != (capital ? 'Y' : 'y') || text[2] != ':' ||
      text[4] != '}')
    return 0;
  return kStyleLetters.find(text[3]) != std::string_view::npos ? text[3] : 0;
}

std::string Group(char letter, bool capital) {
  return std::string{'{', capital ? 'Y' : 'y', ':', letter, '}'};
}

// The letter of a tag pair that encloses exactly the row, used nowhere inside it; or 0.
char EnclosingTag(std::string_view row) {
  // The ban on the same tag inside keeps "<i>A</i> and <i>B</i>" from being taken for one pair
  // around the whole row.
  for (char letter : kStyleLetters) {
    const std::string open = OpenTag(letter);
    const std::string close = CloseTag(letter);
    if (row.size() >= open.size() + close.size() && row.starts_with(open) && row.ends_with(close) &&
        !UsesTag(row.substr(open.size(), row.size() - open.size() - close.size()), letter))
      return letter;
  }
  return 0;
}

// The rows are views into `text`, which must outlive them. Empty text gives no rows at all, while
// "A|" gives "A" and an empty row.
std::vector<std::string_view> SplitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  if (text.empty())
    return rows;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = text.find('|', from);
    if (bar == std::string_view::npos) {
      rows.push_back(text.substr(from));
      return rows;
    }
    rows.push_back(text.substr(from, bar - from));
    from = bar + 1;
  }
}

}  // namespace

bool IsBlankRow(std::string_view row) {
  return row.find_first_not_of(" \t") == std::string_view::npos;
}

std::string SubRipRowsToText(const std::vector<std::string_view>& given) {
  std::vector<std::string_view> rows = given;
  std::string text;
  // With a single row, a pair around the whole text and a pair around the row look the same; it is
  // left to the row loop, which writes the small group.
  if (rows.size() >= 2) {
    // Each pass strips one outer pair and starts again with the first letter, so nested pairs come
    // off from the outside in: "<b><i>A" and "B</i></b>" become "{Y:b}{Y:i}A|B".
    for (bool found = true; found;) {
      found = false;
      for (char letter : kStyleLetters) {
        const std::string open = OpenTag(letter);
        const std::string close = CloseTag(letter);
        if (!rows.front().starts_with(open) || !rows.back().ends_with(close))
          continue;
        std::vector<std::string_view> inner = rows;
        inner.front().remove_prefix(open.size());
        inner.back().remove_suffix(close.size());
        // Rows "<i>A</i>" and "<i>B</i>" also open and close with the tag, but each has its own
        // pair. The tags found inside reject the match, and the result is "{y:i}A|{y:i}B".
        bool usedInside = false;
        for (auto row : inner)
          usedInside = usedInside || UsesTag(row, letter);
        if (usedInside)
          continue;
        rows = std::move(inner);
        text += Group(letter, true);
        found = true;
        break;
      }
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0)
      text += '|';
    std::string_view row = rows[r];
    while (char letter = EnclosingTag(row)) {
      text += Group(letter, false);
      row = row.substr(OpenTag(letter).size(),
                       row.size() - OpenTag(letter).size() - CloseTag(letter).size());
    }
    text += row;
  }
  return text;
}

namespace {

// Returns whether any group became tags.
bool AppendSubRipRows(std::string_view text, bool mapGroups, std::vector<std::string>& out) {
  std::string wholeLetters;
  // Groups that style every row; only taken when the tag pair they become reads back.
  while (mapGroups) {
    // A group is left as text when its tag already occurs in the rest, since the reader refuses a
    // pair with the same tag inside.
    const char letter = LeadingGroup(text, true);
    if (letter == 0 || UsesTag(text, letter))
      break;
    wholeLetters += letter;
    text.remove_prefix(5);
  }
  bool mapped = !wholeLetters.empty();
  // `out` may already hold rows, so the tags around the whole text must go on the first row added
  // here.
  const std::size_t firstRow = out.size();
  for (std::string_view row : SplitRows(text)) {
    std::string rowLetters;
    while (mapGroups) {
      const char letter = LeadingGroup(row, false);
      if (letter == 0 || UsesTag(row, letter))
        break;
      rowLetters += letter;
      row.remove_prefix(5);
    }
    mapped = mapped || !rowLetters.empty();
    std::string line;
    for (char letter : rowLetters)
      line += OpenTag(letter);
    line += row;
    // Closing in reverse order nests the pairs properly: "{y:i}{y:b}A" becomes "<i><b>A</b></i>".
    for (auto it = rowLetters.rbegin(); it != rowLetters.rend(); ++it)
      line += CloseTag(*it);
    out.push_back(std::move(line));
  }
  if (!wholeLetters.empty()) {
    // Text made of groups alone, such as "{Y:i}", has no rows left. An empty one is added to carry
    // the tags, giving "<i></i>".
    if (out.size() == firstRow)
      out.emplace_back();
    std::string open;
    std::string close;
    for (char letter : wholeLetters)
      open += OpenTag(letter);
    for (auto it = wholeLetters.rbegin(); it != wholeLetters.rend(); ++it)
      close += CloseTag(*it);
    out[firstRow].insert(0, open);
    out.back() += close;
  }
  return mapped;
}

// One row cannot tell a whole-text group from a row group: the capital groups at its start read
// back as small ones.
std::string SingleRowNormalised(std::string_view text) {
  std::string out(text);
  if (text.find('|') != std::string_view::npos)
    return out;
  // Only the letter at `at` + 1 changes, so the length stays the same and each step of five lands
  // on the next group.
  for (std::size_t at = 0; LeadingGroup(std::string_view(out).substr(at), true) != 0; at += 5)
    out[at + 1] = 'y';
  return out;
}

}  // namespace

// Blank rows are dropped because a blank line ends a subtitle in SubRip: "A||B" is written as two
// rows. Text with nothing but blank rows adds nothing to `out`.
void TextToSubRipRows(std::string_view given, std::vector<std::string>& out) {
  std::string text;
  for (std::string_view row : SplitRows(given)) {
    if (IsBlankRow(row))
      continue;
    if (!text.empty())
      text += '|';
    text += row;
  }
  const std::size_t firstRow = out.size();
  if (!AppendSubRipRows(text, true, out))
    return;
  // Groups stacked in ways the tags cannot tell apart (a row group repeating a whole-text one)
  // would come back different; such a text is written with its groups as they stand.
  const std::vector<std::string_view> written(out.begin() + static_cast<long>(firstRow), out.end());
  // "{Y:i}{y:i}A|B" would give "<i><i>A</i>" and "B</i>", which the reader leaves as tags. The
  // comparison fails, and the rows become "{Y:i}{y:i}A" and "B".
  if (SubRipRowsToText(written) == SingleRowNormalised(text))
    return;
  // `written` points into the strings of `out`, so it must not be used once they are removed.
  out.resize(firstRow);
  AppendSubRipRows(text, false, out);
}

std::string Mpl2TextToFrameText(std::string_view text) {
  const std::vector<std::string_view> rows = SplitRows(text);
  // One row with a slash becomes a row group, and the whole-text group needs at least two, all
  // with a slash: "/A|/B" gives "{Y:i}A|B", "/A|B" gives "{y:i}A|B".
  bool allItalic = rows.size() >= 2;
  for (auto row : rows)
    allItalic = allItalic && row.starts_with('/');
  std::string out;
  if (allItalic)
    out += Group('i', true);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0)
      out += '|';
    std::string_view row = rows[r];
    if (allItalic)
      row.remove_prefix(1);
    // This also runs after the common slash is gone, so a second one is kept as a row group:
    // "//A|/B" gives "{Y:i}{y:i}A|B".
    if (row.starts_with('/')) {
      out += Group('i', false);
      row.remove_prefix(1);
    }
    out += row;
  }
  return out;
}

std::string FrameTextToMpl2Text(std::string_view text) {
  // Only italics have a slash form here. Other groups, such as {y:b}, pass through as text, and a
  // {Y:i} that is not at the very start does too.
  const bool allItalic = LeadingGroup(text, true) == 'i';
  if (allItalic)
    text.remove_prefix(5);
  std::string out;
  const std::vector<std::string_view> rows = SplitRows(text);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0)
      out += '|';
    std::string_view row = rows[r];
    if (allItalic)
      out += '/';
    if (LeadingGroup(row, false) == 'i') {
      out += '/';
      row.remove_prefix(5);
    }
    out += row;
  }
  // The loop does not run for "{Y:i}" with no text after it, so the slash is added here to keep
  // the style.
  if (allItalic && rows.empty())
    out += '/';
  return out;
}

}  // namespace klatkarz
