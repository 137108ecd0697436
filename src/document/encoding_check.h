#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "model/text_encoding.h"

class QTextDocument;

namespace klatkarz {

struct UnheldCharacter {
  QString character;
  int line = 0;  // from 0
};

// The first `atMost` different characters of the editor's text that a document in `encoding`
// cannot hold, each with the first line it stands in.
std::vector<UnheldCharacter> CharactersNotHeld(const QTextDocument& doc, TextEncoding encoding,
                                               std::size_t atMost);

// Gives every line with such characters the form typing would have given it (see
// CoerceToEncoding), as one undo step.
void CoerceDocument(QTextDocument& doc, TextEncoding encoding);

}  // namespace klatkarz
