#pragma once

#include <functional>
#include <optional>

#include "model/frame_rate.h"

namespace klatkarz {

class DocumentFiles;
class ReferenceController;
class SubtitleDocument;

// Translating line by line from the reference: a new text with the reference's timing, and keys
// that go to the next and the previous line still untranslated (empty, or the reference's own
// text).
class TranslationCommands {
 public:
  struct Hooks {
    // The rate of the new text's frames: the video's or the rate line's; without either, the
    // rate the reference was paired at.
    std::function<std::optional<FrameRate>()> knownRate;
    // Whether the new lines start with the reference's text instead of none.
    std::function<bool()> startWithReferenceText;
  };

  TranslationCommands(SubtitleDocument& document, DocumentFiles& files,
                      ReferenceController& reference, Hooks hooks);

  // "Nowe tłumaczenie z napisów wzorcowych"
  void NewTranslation();
  // "Następna linia bez tłumaczenia", "Poprzednia linia bez tłumaczenia"
  void NextUntranslated();
  void PreviousUntranslated();

 private:
  void GoToUntranslated(int step);

  SubtitleDocument& document_;
  DocumentFiles& files_;
  ReferenceController& reference_;
  Hooks hooks_;
};

}  // namespace klatkarz
