#include "editor/editor_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "editor/document_codec.h"

namespace klatkarz {

int DocumentLineCount(const QTextDocument& doc) {
  const int blocks = doc.blockCount();
  return doc.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::vector<std::string> DocumentLines(const QTextDocument& doc, TextEncoding encoding) {
  const int count = DocumentLineCount(doc);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  QTextBlock block = doc.begin();
  for (int i = 0; i < count; ++i, block = block.next()) {
    lines.push_back(EncodeLine(block.text(), encoding));
  }
  return lines;
}

QString DocumentText(const QTextDocument& doc) {
  // The document's own buffer in one copy, blocks ended by U+2029: much quicker on a large
  // document than asking each block for its text.
  QString text = doc.toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator)
      c = u'\n';
  }
  return text;
}

void ReplaceChangedLines(QTextDocument& doc, const std::vector<std::string>& before,
                         const std::vector<std::string>& after, TextEncoding encoding,
                         const PartsDone& progress) {
  const std::size_t n0 = before.size();
  const std::size_t n1 = after.size();
  std::size_t prefix = 0;
  while (prefix < n0 && prefix < n1 && before[prefix] == after[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < n0 - prefix && suffix < n1 - prefix &&
         before[n0 - 1 - suffix] == after[n1 - 1 - suffix]) {
    ++suffix;
  }
  if (prefix == n0 && prefix == n1)
    return;

  const int p = static_cast<int>(prefix);
  const int oldEnd = static_cast<int>(n0 - suffix);
  QString replacement;
  for (std::size_t i = prefix; i < n1 - suffix; ++i) {
    if (i != prefix)
      replacement.append(u'\n');
    replacement.append(DecodeLine(after[i], encoding));
  }
  const bool hasNewLines = n1 - suffix > prefix;
  const int docEnd = doc.characterCount() - 1;

  int start = 0;
  int end = 0;
  if (oldEnd < doc.blockCount()) {
    // A line (or the empty end after a final break) follows: every replaced line ends in a break.
    start = doc.findBlockByNumber(p).position();
    end = doc.findBlockByNumber(oldEnd).position();
    if (hasNewLines)
      replacement.append(u'\n');
  } else if (p < oldEnd) {
    // The span reaches the last line, which has no break after it.
    end = docEnd;
    if (hasNewLines || p == 0) {
      start = doc.findBlockByNumber(p).position();
    } else {
      const QTextBlock previous = doc.findBlockByNumber(p - 1);
      start = previous.position() + previous.length() - 1;
    }
  } else {
    // New lines after a last line that has no break.
    start = end = docEnd;
    replacement.prepend(u'\n');
  }

  // The parts: cut after every kLinesPerPart-th line break, so a long write can tell how far it is.
  std::vector<qsizetype> cuts{0};
  for (qsizetype at = 0, breaks = 0; (at = replacement.indexOf(u'\n', at)) >= 0;) {
    ++at;
    if (++breaks % kLinesPerPart == 0)
      cuts.push_back(at);
  }
  if (cuts.back() != replacement.size())
    cuts.push_back(replacement.size());
  const int parts = static_cast<int>(cuts.size()) - 1;

  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  if (parts <= 1) {
    cursor.insertText(replacement);
  } else {
    cursor.removeSelectedText();
    for (int part = 0; part < parts; ++part) {
      cursor.insertText(replacement.mid(cuts[part], cuts[part + 1] - cuts[part]));
      if (progress)
        progress(part + 1, parts);
    }
  }
  cursor.endEditBlock();
}

}  // namespace klatkarz
