#pragma once

#include "commands/message_boxes.h"
#include "model/text_encoding.h"

namespace klatkarz {

class SubtitleDocument;

// Makes `encoding` the one the document's next save writes (the menu "Kodowanie" and the
// encoding chosen in "Zapisz jako"). A single-byte encoding that cannot hold some characters of
// the text asks first: UTF-8 instead, the characters replaced, or no change. False when the
// user chose no change; the document then keeps its encoding.
bool ConvertDocumentEncoding(SubtitleDocument& document, TextEncoding encoding,
                             MessageBoxes& boxes);

}  // namespace klatkarz
