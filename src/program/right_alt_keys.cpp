#include "program/right_alt_keys.h"

#include <QKeyEvent>

namespace klatkarz {
namespace {

// Bits of X's key state: the fifth modifier (where the keymaps put the third level) and the
// keyboard group.
constexpr quint32 kMod5Mask = 0x80;
constexpr quint32 kGroupMask = 0x6000;

}  // namespace

bool IsAltGrHeld(const QKeyEvent& event) {
  return (event.modifiers() & Qt::GroupSwitchModifier) ||
         (event.nativeModifiers() & (kMod5Mask | kGroupMask)) != 0;
}

bool IsAltGrInsert(const QKeyEvent& event) {
  const Qt::KeyboardModifiers others =
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return event.key() == Qt::Key_Insert && !(event.modifiers() & others) && IsAltGrHeld(event);
}

}  // namespace klatkarz
