#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/document_bytes.h"
#include "model/text_encoding.h"

namespace klatkarz::cli {

// A subtitle file as the commands work on it: its lines as the core holds them (without the
// byte-order mark, UTF-16 as UTF-8) and what it takes to write them back in the file's own form.
struct EncodedDocument {
  DocumentBytes text;
  TextEncoding encoding = TextEncoding::Windows1250;
  // The file started with its encoding's byte-order mark (only a chosen UTF-16 may lack it).
  bool hasMark = false;
  // Bytes after the last whole UTF-16 code unit.
  std::string tail;
};

// The file's bytes read in `chosen`, or in the detected encoding without it. A chosen UTF-8 or
// UTF-16 follows the mark the file has. No byte is lost, whether or not it is valid in the
// encoding: writing the lines back unchanged gives the same bytes (apart from a file that mixes
// CR LF and LF breaks, whose breaks all become CR LF).
// The bytes are taken over and let go as soon as they are converted: a file may be large.
EncodedDocument ReadDocument(std::string bytes, std::optional<TextEncoding> chosen);

struct DocumentOutput {
  std::string bytes;
  // Lines, counted from 0, that hold bytes the file's encoding cannot write (a UTF-16 file can
  // hold only text); when there are any, the output must not be written.
  std::vector<int> unwritableLines;
};

// `lines` (the document as the command left it) as the bytes of the file `document` was read
// from: its encoding, its mark, its line breaks and its tail. The lines are let go once joined.
DocumentOutput WriteDocument(std::vector<std::string> lines, const EncodedDocument& document);

// What the user is told when a document cannot be written in its encoding.
std::string UnwritableLinesMessage(const std::vector<int>& lines, TextEncoding encoding);

}  // namespace klatkarz::cli
