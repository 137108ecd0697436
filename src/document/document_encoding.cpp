/*
 * Moves a document to another encoding for its next save. Characters the new encoding lacks are
 * settled with the user first; only then are the remembered file lines re-encoded and the encoding
 * set, so a cancelled question changes neither text nor lines.
 */
#include "document/document_encoding.h"

#include <QStringList>
#include <QTextDocument>

#include "document/encoding_check.h"
#include "document/subtitle_document.h"
#include "editor/document_codec.h"
#include "editor/subtitle_editor.h"

namespace klatkarz {
namespace {

// How many characters the question lists.
constexpr std::size_t kListedAtMost = 5;

}  // namespace

bool ConvertDocumentEncoding(SubtitleDocument& document, TextEncoding encoding,
                             MessageBoxes& boxes) {
  const TextEncoding current = document.Encoding();
  // Encodings with the same label count as one choice, so picking UTF-16 keeps the byte order the
  // document already has.
  if (EncodingLabel(encoding) == EncodingLabel(current)) {
    document.SetEncoding(current);
    return true;
  }
  QTextDocument& doc = *document.Editor().document();
  if (IsSingleByte(encoding)) {
    const std::vector<UnheldCharacter> unheld = CharactersNotHeld(doc, encoding, kListedAtMost);
    if (!unheld.empty()) {
      QStringList listed;
      for (const UnheldCharacter& u : unheld)
        listed << QStringLiteral("„%1” w linii %2").arg(u.character).arg(u.line + 1);
      const QString question =
          QStringLiteral(
              "Tekst zawiera znaki, których nie ma w kodowaniu %1:\n%2\n\n"
              "Tak: zapisuj w UTF-8, wszystkie znaki zostaną.\n"
              "Nie: zamień te znaki na najbliższe litery albo „?”.\n"
              "Anuluj: zostaw kodowanie %3.")
              .arg(QString::fromUtf8(EncodingLabel(encoding)), listed.join(u'\n'),
                   QString::fromUtf8(EncodingLabel(current)));
      switch (boxes.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                         MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
          // The steps below now work with UTF-8. If the document was in that encoding already, the
          // label check at the end sees no change and does not mark it modified.
          encoding = TextEncoding::Utf8;
          break;
        case MessageAnswer::No:
          CoerceDocument(doc, encoding);
          break;
        default:
          document.SetEncoding(current);
          return false;
      }
    }
  }
  // The lines as last written, in the new encoding, so that saving still finds each line's break.
  for (std::string& line : document.FileLines().lines)
    line = EncodeLine(DecodeLine(line, current), encoding);
  // The tail was read under the old encoding and is not converted like the lines, so it is
  // dropped.
  document.FileTail().clear();
  document.SetEncoding(encoding);
  if (EncodingLabel(encoding) != EncodingLabel(current))
    document.SetModified(true);
  return true;
}

}  // namespace klatkarz
