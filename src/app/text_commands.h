#pragma once

#include <functional>

#include "commands/message_boxes.h"
#include "model/line_list.h"
#include "model/line_range.h"
#include "model/time_line.h"

namespace klatkarz {

class ParameterSource;
class SubtitleDisplay;
class SubtitleEditor;

// The commands of the "Tekst" menu. Each asks first (the parameter dialog or a "Pytanie" box),
// switches the subtitle display off, runs one range operation over the selected lines (or the
// whole document) on a copy of the editor's lines, writes back only the lines that changed as one
// undo step, gives the editor the focus and switches the display on again if it was on.
class TextCommands {
 public:
  TextCommands(SubtitleEditor& editor, MessageBoxes& boxes, ParameterSource& parameters,
               SubtitleDisplay& display, TimeStyle& timeStyle)
      : editor_(editor),
        boxes_(boxes),
        parameters_(parameters),
        display_(display),
        timeStyle_(timeStyle) {}

  void Dodajklatki1Click();                     // "&Czas --> Klatka"
  void KlatkaCzas1Click();                      // "&Klatka --> Czas"
  void Dodajklatki2Click();                     // "&Dodaj/odejmij klatki"
  void Zmieczaswywietlaniatekstu1Click();       // "Z&mień ilość klatek wyświetlania napisu"
  void Przesuni1Click();                        // "Przesuń tekst o 5 klatek do przodu"
  void Przesunicietekstuo5klatekdotyu1Click();  // "Przesuń tekst o 5 klatek do tyłu"

  void Posortujnapisyrosnco1Click();     // "Posortuj napisy rosnąco"
  void Wyczypustelinieentery1Click();    // "Wyczyść &puste linie (entery)"
  void WyczyscLinieBezTekstuFClick();    // "Wyczyść linie z nr'em klatki ale bez tekstu"
  void Wyczyinformacjeokolorze1Click();  // "&Usuń informacje o kolorze napisu"

  void Usupodwjnespacje1Click();        // "Usuń podwójne spacje. ('  '->' ')"
  void Ususpacjemi1Click();             // "Usuń spacje między &cyframi. ('1 0'->'10')"
  void Ususpacjezaiprzed1Click();       // "Usuń spacje &za i przed '|'. (' | '->'|')"
  void Usuzbspacjenakoculinii1Click();  // "Usuń zbędne spacje na końcu linii. ('text  '->'text')"

  using RangeOperation = std::function<void(LineList&, LineRange)>;

  // Steps after the question: display off, range from the selection, the operation, the changed
  // lines written back, focus, resync if asked, display on again. Also the way to run any range
  // operation on the editor without a question (benchmarks use it).
  void RunRangeOperation(const RangeOperation& operation, bool resync);

 private:
  bool Confirm(const char* question);
  void ShiftCurrentLines(int32_t shift);
  void ApplyToEditor(const RangeOperation& operation,
                     const std::function<LineRange(const LineList&)>& range);

  SubtitleEditor& editor_;
  MessageBoxes& boxes_;
  ParameterSource& parameters_;
  SubtitleDisplay& display_;
  TimeStyle& timeStyle_;
};

}  // namespace klatkarz
