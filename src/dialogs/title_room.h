#pragma once

class QString;
class QWidget;

namespace klatkarz {

// The width a window needs for the window manager to show its title whole: the title with the
// program's name the manager adds ("Skok do klatki filmu — Klatkarz") in a bold title font,
// beside the window's icon and its buttons.
int TitleRoom(const QWidget& window, const QString& title);

}  // namespace klatkarz
