#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "files/line_breaks.h"

namespace klatkarz::recovery {

// What a backup of an unsaved document holds: enough to reopen it as it was.
struct RecoveryContents {
  std::string path;      // the document's file name as the window shows it (UTF-8)
  std::string encoding;  // the name of the text's encoding
  files::LineBreak lineBreak = files::LineBreak::CrLf;  // the break new lines get
  std::chrono::system_clock::time_point savedAt;        // when the backup was written (seconds)
  std::string text;                                     // the document's bytes, breaks included
  bool operator==(const RecoveryContents&) const = default;
};

// The bytes of a backup file. Every field is length-prefixed, so any byte may appear in the
// path, the encoding and the text; the file ends with a marker, so a file cut short anywhere
// does not read as a shorter backup.
std::string EncodeRecovery(const RecoveryContents& contents);

struct DecodedRecovery {
  std::optional<RecoveryContents> contents;
  std::string problem;  // why the bytes are not a backup (Polish), when contents is empty
};

// Reads what EncodeRecovery wrote. Anything else (another format, a newer version, a file cut
// short, bytes after the end) gives no contents and a problem.
DecodedRecovery DecodeRecovery(std::string_view bytes);

// How many bytes from a file's start and end FramingProblem looks at.
inline constexpr std::size_t kFramingBytes = 64;
// From a file's first and last kFramingBytes bytes (fewer in a shorter file): the problem
// DecodeRecovery would find when these already show one, else empty. Lets a large file that is
// no backup be refused without reading it whole.
std::string FramingProblem(std::string_view head, std::string_view tail);

}  // namespace klatkarz::recovery
