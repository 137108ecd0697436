#pragma once

#include <QStringEncoder>

#include "overlay/line_source.h"

class QTextDocument;

namespace klatkarz {

// The editor's document as the overlay reads it: one block is one line, found by its number
// without walking the text, and given as Windows-1250 bytes. An empty last block after a final
// line break is not a line.
class TextDocumentLines : public LineSource {
 public:
  explicit TextDocumentLines(const QTextDocument& document);
  int Count() const override;
  std::string Get(int i) const override;

 private:
  const QTextDocument& document_;
  mutable QStringEncoder encoder_;
};

}  // namespace klatkarz
