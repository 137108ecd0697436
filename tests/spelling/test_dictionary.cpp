/*
 * Makes the scratch folders and writes the small Polish dictionary the spelling tests load. Its
 * text is held once, in UTF-8, and converted for the ISO-8859-2 variant, so the two differ only in
 * encoding and in the SET line.
 */
#include "test_dictionary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace klatkarz::testing {

namespace {

// UTF-8 to ISO-8859-2 for the few Polish letters the words use.
std::string ToLatin2(const std::string& text) {
  // A letter missing here would stay as UTF-8 bytes in a Latin-2 file, so a new word with another
  // accented letter, such as Ł, needs its entry.
  static const std::pair<const char*, char> kLetters[] = {
      {"ą", '\xB1'}, {"ć", '\xE6'}, {"ę", '\xEA'}, {"ł", '\xB3'}, {"ń", '\xF1'},
      {"ó", '\xF3'}, {"ś", '\xB6'}, {"ź", '\xBC'}, {"ż", '\xBF'}, {"Ż", '\xAF'}};
  std::string out = text;
  for (const auto& [utf8, byte] : kLetters) {
    const std::string from = utf8;
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at))
      out.replace(at, from.size(), 1, byte);
  }
  return out;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "klatkarz-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so path_ is taken from pattern only
  // afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports a failed removal instead of throwing, which in a
  // destructor would end the program.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void WritePolishDictionary(const std::string& folder, const std::string& language, bool utf8) {
  const std::string aff = std::string("SET ") + (utf8 ? "UTF-8" : "ISO8859-2") +
                          "\nTRY aioeknrwzcysptmdłulżjgbhśćóąęńźfAIOEKNRWZ\n"
                          "SFX a Y 2\nSFX a 0 a .\nSFX a 0 y .\n";
  // The first line is the number of entries, nine here, and changes with the list.
  const std::string dic = "9\nkot/a\npies\nżółw\nźdźbło\nnp.\nma\nAla\nbiały\nczerwony\n";
  const auto convert = [utf8](const std::string& text) { return utf8 ? text : ToLatin2(text); };
  std::ofstream(folder + "/" + language + ".aff", std::ios::binary) << convert(aff);
  std::ofstream(folder + "/" + language + ".dic", std::ios::binary) << convert(dic);
}

}  // namespace klatkarz::testing
