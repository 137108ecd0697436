#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "model/text_encoding.h"

namespace klatkarz {

// The editor holds Unicode; the core holds a document in its encoding (single-byte documents as
// their bytes, every Unicode document as UTF-8 without the mark). These convert between the two.
// Both single-byte code pages give every byte its own character, so their lines go back and
// forth byte for byte; text read as UTF-8 that is not valid UTF-8 shows U+FFFD where the bytes
// that start no sequence stand.

// A whole core text for the editor, every kind of line break made '\n'.
QString DecodeCoreText(std::string_view text, TextEncoding encoding);

// One line (no break inside) between the editor and the core. A character a single-byte code
// page cannot hold becomes '?'; the editor keeps such characters out as they are typed.
std::string EncodeLine(QStringView line, TextEncoding encoding);
QString DecodeLine(std::string_view line, TextEncoding encoding);

// Whether a document in `encoding` can hold the character.
bool CanHold(char32_t c, TextEncoding encoding);

// Text on its way into an editor whose document is in `encoding`: in a single-byte document each
// character the code page cannot hold becomes its base letter when that one fits ("ñ" -> "n"),
// otherwise '?'. Line breaks of any kind become '\n'. What the user sees is then what is saved.
QString CoerceToEncoding(QStringView text, TextEncoding encoding);

}  // namespace klatkarz
