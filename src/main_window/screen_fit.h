#pragma once

#include <QList>
#include <QRect>

namespace klatkarz {

// Where a window with the saved outer bounds `bounds` goes: onto the screen that holds the most
// of it, or onto `primary` when no screen holds any of it, no larger than that screen and moved
// just far enough to lie whole on it. `screens` are the screens' usable areas.
QRect FitOnScreens(const QRect& bounds, const QList<QRect>& screens, const QRect& primary);

}  // namespace klatkarz
