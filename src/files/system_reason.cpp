/*
 * Maps errno values met in file operations to Polish sentences for the user, and hands any value
 * without a case of its own to the C library, so each number yields some text.
 */
#include "files/system_reason.h"

#include <cerrno>
#include <cstring>

namespace klatkarz::files {

std::string SystemReason(int error) {
  switch (error) {
    case ENOSPC:
      return "Brak miejsca na dysku.";
    case EACCES:
      return "Brak uprawnień.";
    case EPERM:
      return "Operacja niedozwolona.";
    case EROFS:
      return "System plików jest tylko do odczytu.";
    case EDQUOT:
      return "Przekroczono przydział miejsca na dysku.";
    case ENOENT:
      return "Nie ma takiego pliku ani katalogu.";
    case EEXIST:
      return "Plik już istnieje.";
    case EISDIR:
      return "To jest katalog, nie plik.";
    case ENOTDIR:
      return "Część ścieżki nie jest katalogiem.";
    case ENAMETOOLONG:
      return "Nazwa pliku jest za długa.";
    case ELOOP:
      return "Za dużo dowiązań symbolicznych lub dowiązanie niedozwolone w tym miejscu.";
    case EMLINK:
      return "Za dużo dowiązań.";
    case EXDEV:
      return "Nie można przenieść pliku na inny system plików.";
    case EIO:
      return "Błąd wejścia-wyjścia (dysk lub nośnik mógł zawieść).";
    case EFBIG:
      return "Plik jest za duży.";
    case ETXTBSY:
      return "Plik jest w użyciu.";
    default:
      // The returned std::string copies the text at once, which matters because strerror may reuse
      // its buffer on a later call. The wording here is the system's, so it need not be Polish.
      return std::strerror(error);
  }
}

}  // namespace klatkarz::files
