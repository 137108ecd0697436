/*
 * Picks the conversion between editor text and core bytes by the document's encoding. Windows-1250
 * is handed to the code page functions, ISO-8859-2 uses a pair of tables built here, and every
 * other encoding is treated as UTF-8. Whole texts also have their line breaks unified, while
 * single lines are converted as they stand.
 */
#include "editor/document_codec.h"

#include <array>
#include <vector>

#include "editor/code_page_text.h"
#include "model/iso_8859_2.h"

namespace klatkarz {
namespace {

// ISO-8859-2 byte -> character and character -> byte+1 (0 meaning "not in the code page").
struct Iso88592Tables {
  std::array<char16_t, 256> toUnicode{};
  std::vector<unsigned short> toByte = std::vector<unsigned short>(0x10000, 0);

  Iso88592Tables() {
    for (int b = 0; b < 256; ++b) {
      const char byte = char(b);
      // The view has an explicit length because the byte has no terminator and may itself be 0.
      // Only the first UTF-16 unit is used, so each byte must map to a character below 0x10000.
      const QString c = QString::fromStdString(Iso88592ToUtf8(std::string_view(&byte, 1)));
      toUnicode[b] = c[0].unicode();
      toByte[c[0].unicode()] = static_cast<unsigned short>(b + 1);
    }
  }
};

const Iso88592Tables& Iso() {
  static const Iso88592Tables tables;
  return tables;
}

// In one pass over the text: QString::replace moves the rest of a large text again and again.
QString UnifyBreaks(QString text) {
  // Leaves early so that a text without CR is not detached and copied by data().
  if (!text.contains(u'\r'))
    return text;
  QChar* data = text.data();
  const qsizetype size = text.size();
  qsizetype kept = 0;
  // Compacts in place: `kept` never passes `i`, so no unread character is overwritten. "a\r\nb\rc"
  // shrinks from 6 characters to "a\nb\nc", with `kept` ending at 5.
  for (qsizetype i = 0; i < size; ++i) {
    if (data[i] == u'\r') {
      data[kept++] = u'\n';
      if (i + 1 < size && data[i + 1] == u'\n')
        ++i;
    } else {
      data[kept++] = data[i];
    }
  }
  text.truncate(kept);
  return text;
}

}  // namespace

QString DecodeLine(std::string_view line, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return FromDocumentBytes(line);
    case TextEncoding::Iso88592: {
      const auto& toUnicode = Iso().toUnicode;
      QString out(static_cast<qsizetype>(line.size()), Qt::Uninitialized);
      QChar* data = out.data();
      for (std::size_t i = 0; i < line.size(); ++i)
        data[i] = QChar(toUnicode[static_cast<unsigned char>(line[i])]);
      return out;
    }
    default:
      return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
}

QString DecodeCoreText(std::string_view text, TextEncoding encoding) {
  // Windows-1250 takes Qt's converter for a whole text instead of the per-line table; the result
  // is the same.
  if (encoding == TextEncoding::Windows1250) {
    return UnifyBreaks(
        DecodeWindows1250(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
  }
  return UnifyBreaks(DecodeLine(text, encoding));
}

std::string EncodeLine(QStringView line, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return ToDocumentBytes(line);
    case TextEncoding::Iso88592: {
      const auto& toByte = Iso().toByte;
      // Prefilled with '?', so the loop writes only the characters the code page has: "a€" comes
      // out as "a?".
      std::string out(static_cast<std::size_t>(line.size()), '?');
      for (qsizetype i = 0; i < line.size(); ++i) {
        if (const unsigned short b = toByte[line[i].unicode()])
          out[static_cast<std::size_t>(i)] = char(b - 1);
      }
      return out;
    }
    default:
      return line.toUtf8().toStdString();
  }
}

bool CanHold(char32_t c, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1250:
      return IsWindows1250Char(c);
    case TextEncoding::Iso88592:
      // The range test guards the table index, as in IsWindows1250Char.
      return c < 0x10000 && Iso().toByte[c] != 0;
    default:
      return true;
  }
}

QString CoerceToEncoding(QStringView text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250)
    return CoerceToWindows1250(text);
  // CoerceToCharacterSet takes a plain function pointer with one parameter, so the encoding is
  // fixed inside a lambda that captures nothing.
  if (encoding == TextEncoding::Iso88592)
    return CoerceToCharacterSet(text,
                                [](char32_t c) { return CanHold(c, TextEncoding::Iso88592); });
  // Unicode documents keep their characters and only have breaks changed. CR LF is merged first;
  // the two separators are single units and swap one for one.
  QString out = UnifyBreaks(text.toString());
  out.replace(QChar::LineSeparator, u'\n');
  out.replace(QChar::ParagraphSeparator, u'\n');
  return out;
}

}  // namespace klatkarz
