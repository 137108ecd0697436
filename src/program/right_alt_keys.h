#pragma once

class QKeyEvent;

namespace klatkarz {

// Whether the right Alt key is held as AltGr (a Polish keyboard, for one). X reports it as the
// third-level shift (Mod5) or as a group switch; Qt leaves both out of the event's modifiers, so
// AltGr+Insert would otherwise look like a plain Insert.
bool IsAltGrHeld(const QKeyEvent& event);

// AltGr+Insert, with no other modifier: the right Alt key with Insert, which means Ctrl+Alt+Insert.
bool IsAltGrInsert(const QKeyEvent& event);

}  // namespace klatkarz
