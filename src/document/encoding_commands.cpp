/*
 * Switches the document's encoding in place, going back to the editor when that succeeds, or reads
 * its file again in a given encoding once unsaved changes are settled.
 */
#include "document/encoding_commands.h"

#include "document/document_encoding.h"
#include "document/document_files.h"
#include "document/subtitle_document.h"

namespace klatkarz {

void EncodingCommands::ChooseEncoding(TextEncoding encoding) {
  if (ConvertDocumentEncoding(document_, encoding, boxes_))
    document_.Focus();
}

void EncodingCommands::ReloadAs(TextEncoding encoding) {
  if (!document_.HasFile())
    return;
  if (!files_.QuerySaveChanges())
    return;
  files_.OpenSubtitleFile(document_.Path(), encoding);
}

}  // namespace klatkarz
