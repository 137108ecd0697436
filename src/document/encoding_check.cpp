/*
 * Compares the editor's text with what an encoding can hold: one function lists the characters
 * that do not fit, the other rewrites the lines that contain them as a single replacement.
 */
#include "document/encoding_check.h"

#include <QTextBlock>
#include <QTextDocument>

#include "editor/document_codec.h"
#include "editor/editor_lines.h"

namespace klatkarz {

std::vector<UnheldCharacter> CharactersNotHeld(const QTextDocument& doc, TextEncoding encoding,
                                               std::size_t atMost) {
  std::vector<UnheldCharacter> found;
  for (QTextBlock block = doc.begin(); block.isValid() && found.size() < atMost;
       block = block.next()) {
    const QString text = block.text();
    for (qsizetype i = 0; i < text.size() && found.size() < atMost; ++i) {
      char32_t c = text[i].unicode();
      qsizetype length = 1;
      // A character beyond U+FFFF takes two UTF-16 units: U+1F600 is D83D DE00, tested as one
      // character of length 2. A lone surrogate is tested as it stands.
      if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        length = 2;
      }
      const QString character = text.mid(i, length);
      i += length - 1;
      if (CanHold(c, encoding))
        continue;
      // Repeats are passed over, so the line kept is that of the first occurrence.
      bool listed = false;
      for (const UnheldCharacter& u : found)
        listed = listed || u.character == character;
      if (!listed)
        found.push_back({character, block.blockNumber()});
    }
  }
  return found;
}

void CoerceDocument(QTextDocument& doc, TextEncoding encoding) {
  // UTF-8 holds every character, so the lines compare and come back unchanged but for the
  // coerced ones.
  const std::vector<std::string> before = DocumentLines(doc, TextEncoding::Utf8);
  std::vector<std::string> after;
  after.reserve(before.size());
  for (const std::string& line : before) {
    after.push_back(
        CoerceToEncoding(DecodeLine(line, TextEncoding::Utf8), encoding).toUtf8().toStdString());
  }
  // `after` has one line for each line of `before`, in the same order.
  ReplaceChangedLines(doc, before, after, TextEncoding::Utf8);
}

}  // namespace klatkarz
