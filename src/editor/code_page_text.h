#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace klatkarz {

// Windows-1250 bytes and the editor's Unicode text, converted both ways byte for byte (documents in
// the other encodings go through document_codec.h): every one of the 256 byte values has its own
// character (the five bytes the code
// page leaves unassigned become the C1 controls of the same value), so a file that is loaded and
// saved unchanged comes back identical.

// Whole files, through Qt's code-page converter.
QString DecodeWindows1250(QByteArrayView bytes);
QByteArray EncodeWindows1250(QStringView text);

// One line at a time for the range operations, through a table made once from the same
// converter. Characters the code page cannot hold never reach the editor (see below); should one
// slip through it becomes '?'.
std::string ToDocumentBytes(QStringView text);
QString FromDocumentBytes(std::string_view bytes);

bool IsWindows1250Char(char32_t c);

// Text on its way into the editor of a single-byte document: each character `canHold` refuses
// becomes its base letter when that one fits ("ñ" -> "n"), otherwise '?'. Line breaks of any kind
// become '\n'. What the user sees is then exactly what will be saved.
QString CoerceToCharacterSet(QStringView text, bool (*canHold)(char32_t));
QString CoerceToWindows1250(QStringView text);

}  // namespace klatkarz
