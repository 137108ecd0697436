// The backup file reader on arbitrary bytes: it must never fail on them, must say why it refuses
// them, and whatever it reads must be written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "recovery/recovery_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  using namespace klatkarz::recovery;
  const DecodedRecovery decoded =
      DecodeRecovery(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!decoded.contents) {
    if (decoded.problem.empty())
      std::abort();
    return 0;
  }
  const DecodedRecovery again = DecodeRecovery(EncodeRecovery(*decoded.contents));
  if (!again.contents || *again.contents != *decoded.contents)
    std::abort();
  return 0;
}
