#pragma once

#include <QString>

namespace klatkarz {

// The three texts of the help window, lines joined by "\n".
QString HelpGeneralText();    // "Pomoc ogólna": the prose under "DESIDERATA", 43 lines
QString HelpCommandsText();   // "Opis funkcji": every command, 151 lines
QString HelpShortcutsText();  // "Skróty klawiszowe": the shortcut list, 54 lines

}  // namespace klatkarz
