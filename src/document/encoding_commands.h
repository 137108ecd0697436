#pragma once

#include "commands/message_boxes.h"
#include "model/text_encoding.h"

namespace klatkarz {

class DocumentFiles;
class SubtitleDocument;

// The "Kodowanie" entries (the encoding the next save writes) and the "Wczytaj ponownie jako…"
// entries (the file read again from disk in another encoding).
class EncodingCommands {
 public:
  EncodingCommands(SubtitleDocument& document, DocumentFiles& files, MessageBoxes& boxes)
      : document_(document), files_(files), boxes_(boxes) {}

  // Choosing a single-byte encoding for a text with characters it cannot hold asks first (UTF-8
  // instead, the characters replaced, or nothing).
  void ChooseEncoding(TextEncoding encoding);
  // After the unsaved-changes question; a new document has no file to read again.
  void ReloadAs(TextEncoding encoding);

 private:
  SubtitleDocument& document_;
  DocumentFiles& files_;
  MessageBoxes& boxes_;
};

}  // namespace klatkarz
