/*
 * Turns an exception from a handler into a message box and a false result; bad_alloc comes first
 * because std::exception, its base, would catch it otherwise.
 */
#include "program/error_guard.h"

#include <exception>
#include <new>

#include "dialogs/standard_error.h"

namespace klatkarz {

bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    ShowStandardError(boxes, "Za mało pamięci.");
  } catch (const std::exception& e) {
    ShowStandardError(boxes, e.what());
  } catch (...) {
    ShowStandardError(boxes, "Nieznany błąd.");
  }
  return false;
}

}  // namespace klatkarz
