#include "document/encoding_commands.h"

#include <QStringList>
#include <QTextDocument>

#include "document/document_files.h"
#include "document/encoding_check.h"
#include "document/subtitle_document.h"
#include "editor/document_codec.h"
#include "editor/subtitle_editor.h"

namespace klatkarz {
namespace {

// How many characters the question lists.
constexpr std::size_t kListedAtMost = 5;

}  // namespace

void EncodingCommands::ChooseEncoding(TextEncoding encoding) {
  const TextEncoding current = document_.Encoding();
  if (EncodingLabel(encoding) == EncodingLabel(current)) {
    document_.SetEncoding(current);
    return;
  }
  QTextDocument& doc = *document_.Editor().document();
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
      switch (boxes_.Show("Pytanie", question.toStdString(), MessageIcon::Question,
                          MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
          encoding = TextEncoding::Utf8;
          break;
        case MessageAnswer::No:
          CoerceDocument(doc, encoding);
          break;
        default:
          document_.SetEncoding(current);
          return;
      }
    }
  }
  // The lines as last written, in the new encoding, so that saving still finds each line's break.
  for (std::string& line : document_.FileLines().lines)
    line = EncodeLine(DecodeLine(line, current), encoding);
  document_.FileTail().clear();
  document_.SetEncoding(encoding);
  if (EncodingLabel(encoding) != EncodingLabel(current))
    document_.SetModified(true);
  document_.Focus();
}

void EncodingCommands::ReloadAs(TextEncoding encoding) {
  if (!document_.HasFile())
    return;
  if (!files_.QuerySaveChanges())
    return;
  files_.OpenSubtitleFile(document_.Path(), encoding);
}

}  // namespace klatkarz
