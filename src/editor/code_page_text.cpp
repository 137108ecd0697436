/*
 * Converts between Windows-1250 bytes and Unicode text, and fits incoming text to a single-byte
 * character set. Whole files go through Qt's converter, while single lines use two lookup tables
 * filled once from that converter, so both routes agree on every byte. The coercion functions take
 * a predicate for what fits, which lets another code page share them.
 */
#include "editor/code_page_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <vector>

namespace klatkarz {
namespace {

constexpr const char* kCodePage = "windows-1250";

// Byte -> character and character -> byte+1 (0 meaning "not in the code page").
struct Tables {
  std::array<char16_t, 256> toUnicode{};
  std::vector<unsigned short> toByte = std::vector<unsigned short>(0x10000, 0);

  // Decodes all 256 byte values in one go and records each pair in both directions. The stored
  // value is the byte plus one: 'A' (0x41) is kept as 0x42, and byte 0 as 1, which leaves 0 free
  // for "none".
  Tables() {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
      all[b] = char(b);
    QStringDecoder decoder(kCodePage);
    const QString chars = decoder.decode(all);
    // One character per byte is what the whole design rests on.
    Q_ASSERT(chars.size() == 256);
    // The second bound keeps the index inside `chars` in builds where the assertion is compiled
    // out.
    for (int b = 0; b < 256 && b < chars.size(); ++b) {
      toUnicode[b] = chars[b].unicode();
      toByte[chars[b].unicode()] = static_cast<unsigned short>(b + 1);
    }
  }
};

const Tables& CodePage() {
  // Built on first use; C++ makes this initialisation thread-safe, and the tables are read-only
  // afterwards.
  static const Tables tables;
  return tables;
}

}  // namespace

QString DecodeWindows1250(QByteArrayView bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder.decode(bytes);
}

QByteArray EncodeWindows1250(QStringView text) {
  QStringEncoder encoder(kCodePage);
  return encoder.encode(text);
}

std::string ToDocumentBytes(QStringView text) {
  const auto& toByte = CodePage().toByte;
  std::string out;
  out.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const unsigned short b = toByte[text[i].unicode()];
    out[static_cast<std::size_t>(i)] = b ? char(b - 1) : '?';
  }
  return out;
}

QString FromDocumentBytes(std::string_view bytes) {
  const auto& toUnicode = CodePage().toUnicode;
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* data = out.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast a signed char such as 0xB9 would index at -71 instead of 185.
    data[i] = QChar(toUnicode[static_cast<unsigned char>(bytes[i])]);
  }
  return out;
}

bool IsWindows1250Char(char32_t c) {
  // The range test must come first, as larger values lie outside the table.
  return c < 0x10000 && CodePage().toByte[c] != 0;
}

QString CoerceToWindows1250(QStringView text) {
  return CoerceToCharacterSet(text, IsWindows1250Char);
}

QString CoerceToCharacterSet(QStringView text, bool (*canHold)(char32_t)) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    // Drops the CR of a CR LF pair; the LF is appended on the next turn.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      continue;
    if (c == '\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      out.append(u'\n');
    } else if (canHold(c)) {
      out.append(QChar(char16_t(c)));
    } else {
      // Canonical decomposition splits "ñ" into "n" and a combining tilde, and the "n" is kept. A
      // character that does not decompose has size 1 and becomes '?'.
      const QString base = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
      const char32_t first = base.isEmpty() ? 0 : base[0].unicode();
      out.append(base.size() > 1 && canHold(first) && first >= 0x20 ? QChar(char16_t(first))
                                                                    : QChar(u'?'));
    }
  }
  return out;
}

}  // namespace klatkarz
