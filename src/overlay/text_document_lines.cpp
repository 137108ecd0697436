/*
 * Serves the blocks of a QTextDocument by number as Windows-1250 strings.
 */
#include "overlay/text_document_lines.h"

#include <QTextBlock>
#include <QTextDocument>

namespace klatkarz {

TextDocumentLines::TextDocumentLines(const QTextDocument& document)
    : document_(document), encoder_("windows-1250") {}

int TextDocumentLines::Count() const {
  const int blocks = document_.blockCount();
  // A block's length includes its separator, so an empty last block has length 1; a blank document
  // counts 0 lines.
  return document_.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string TextDocumentLines::Get(int i) const {
  const QTextBlock block = document_.findBlockByNumber(i);
  if (!block.isValid())
    return {};
  const QByteArray bytes = encoder_.encode(block.text());
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace klatkarz
