#pragma once

#include <string>
#include <string_view>

namespace klatkarz::testing {

// The same two subtitles in each encoding, with CR LF breaks. Only letters both single-byte code
// pages hold, so every form says the same.
inline const std::string kPolishUtf8 =
    "{1}{50}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n{60}{}Świeże źdźbło, Ąę.\r\n";
inline const std::u16string kPolishUtf16 =
    u"{1}{50}Zażółć gęślą jaźń|ZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n{60}{}Świeże źdźbło, Ąę.\r\n";
inline const std::string kPolishWindows1250 =
    "{1}{50}Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1|ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 "
    "JA\x8F\xD1\r\n{60}{}\x8Cwie\xBF"
    "e \x9F"
    "d\x9F"
    "b\xB3o, \xA5\xEA.\r\n";
inline const std::string kPolishIso88592 =
    "{1}{50}Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1|ZA\xAF\xD3\xA3\xC6 G\xCA\xA6L\xA1 "
    "JA\xAC\xD1\r\n{60}{}\xA6wie\xBF"
    "e \xBC"
    "d\xBC"
    "b\xB3o, \xA1\xEA.\r\n";

// Code units as file bytes, written out here so the tests do not lean on the converter they test.
inline std::string Utf16Bytes(std::u16string_view units, bool littleEndian) {
  std::string bytes;
  for (char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? low : high;
    bytes += littleEndian ? high : low;
  }
  return bytes;
}

}  // namespace klatkarz::testing
