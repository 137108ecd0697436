#pragma once

#include <QString>

namespace klatkarz {

// Three texts of the help window, lines joined by "\n" (the fourth is HelpTopicsText).
QString HelpGeneralText();    // "Pomoc ogólna": the prose under "DESIDERATA", 43 lines
QString HelpCommandsText();   // "Opis funkcji": every command, 151 lines
QString HelpShortcutsText();  // "Skróty klawiszowe": the shortcut list, 63 lines

}  // namespace klatkarz
