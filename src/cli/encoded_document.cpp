/*
 * Turns a file's bytes into lines that commands can edit, and the edited lines back into bytes.
 * Reading records the encoding, mark, line break and tail, and writing needs that same record to
 * rebuild the file. Writing also turns the positions that could not be encoded into line numbers
 * for the user's message.
 */
#include "cli/encoded_document.h"

#include <utility>

#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace klatkarz::cli {

EncodedDocument ReadDocument(std::string bytes, std::optional<TextEncoding> chosen) {
  EncodedDocument document;
  document.encoding = chosen ? WithMarkOf(*chosen, bytes) : DetectEncoding(bytes);
  const std::string_view mark = ByteOrderMark(document.encoding);
  // Any text starts with an empty mark, so an encoding without one has to be ruled out first.
  document.hasMark = !mark.empty() && bytes.starts_with(mark);
  CoreText core = FileToCoreText(bytes, document.encoding);
  bytes = std::string();
  document.text = SplitDocument(core.text);
  document.tail = std::move(core.tail);
  return document;
}

DocumentOutput WriteDocument(std::vector<std::string> lines, const EncodedDocument& document) {
  const CoreText core{JoinDocument(lines, document.text.lineBreak, document.text.endsWithBreak),
                      document.tail};
  lines = std::vector<std::string>();
  FileBytes file = CoreTextToFile(core, document.encoding);
  const std::string& text = core.text;
  DocumentOutput output;
  output.bytes = std::move(file.bytes);
  // A file read without a mark (UTF-16 chosen by the user) is written without one.
  if (!document.hasMark)
    output.bytes.erase(0, ByteOrderMark(document.encoding).size());
  // The offsets come in rising order: count the line breaks up to each.
  int line = 0;
  std::size_t counted = 0;
  for (const std::size_t offset : file.unwritable) {
    for (; counted < offset; ++counted) {
      if (text[counted] == '\n')
        ++line;
    }
    // As the offsets rise, comparing with the last entry is enough to list a line once.
    if (output.unwritableLines.empty() || output.unwritableLines.back() != line)
      output.unwritableLines.push_back(line);
  }
  return output;
}

std::string UnwritableLinesMessage(const std::vector<int>& lines, TextEncoding encoding) {
  std::string numbers;
  for (const int line : lines) {
    if (!numbers.empty())
      numbers += ", ";
    numbers += std::to_string(static_cast<long long>(line) + 1);
  }
  std::string message =
      lines.size() == 1 ? "linia " + numbers + " zawiera" : "linie " + numbers + " zawierają";
  message += " bajty, których nie da się zapisać w kodowaniu ";
  message += EncodingLabel(encoding);
  message += "; plik nie został zapisany";
  return message;
}

}  // namespace klatkarz::cli
