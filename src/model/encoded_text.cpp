/*
 * Walks a text sequence by sequence to count its characters or to quote it, with the single-byte
 * encodings handled up front.
 */
#include "model/encoded_text.h"

#include "model/code_page.h"
#include "model/iso_8859_2.h"
#include "model/utf8.h"

namespace klatkarz {
namespace {

// UTF-16 documents reach the core with their unpaired surrogates in three-byte form.
bool KeepsSurrogates(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

std::size_t CountCharacters(std::string_view text, TextEncoding encoding) {
  if (IsSingleByte(encoding))
    return text.size();
  const bool surrogates = KeepsSurrogates(encoding);
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = ReadUtf8Sequence(text, pos, surrogates).length;
    // A length of 0 marks a byte that starts no sequence; stepping over that one byte keeps the
    // loop moving.
    pos += length == 0 ? 1 : length;
    ++count;
  }
  return count;
}

std::string QuoteAsUtf8(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return Windows1250ToUtf8(text);
    case TextEncoding::Iso88592:
      return Iso88592ToUtf8(text);
    default:
      break;
  }
  const bool surrogates = KeepsSurrogates(encoding);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Utf8Sequence seq = ReadUtf8Sequence(text, pos, surrogates);
    // UTF-8 may not hold a surrogate, so its three bytes become a single U+FFFD. The result can
    // outgrow the reserved size, since one stray byte turns into three.
    if (seq.length == 0 || (seq.codePoint >= 0xD800 && seq.codePoint <= 0xDFFF)) {
      AppendUtf8(out, 0xFFFD);
      pos += seq.length == 0 ? 1 : seq.length;
    } else {
      out.append(text.substr(pos, seq.length));
      pos += seq.length;
    }
  }
  return out;
}

}  // namespace klatkarz
