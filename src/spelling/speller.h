#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace klatkarz {

class DictionaryCodePage;

// One hunspell dictionary, asked in UTF-16 words as the editor holds them. Words go to the
// dictionary in its own encoding (its .aff file's SET: UTF-8 or an 8-bit code page); a word the
// dictionary's code page cannot hold is not in it. Answers are remembered, so a word seen again
// costs one lookup. Not for use from two threads at once; loading may run on any thread.
class Speller {
 public:
  // Nullptr when either file cannot be read.
  static std::unique_ptr<Speller> Load(const std::string& affPath, const std::string& dicPath);
  ~Speller();

  bool IsCorrect(std::u16string_view word);
  // Up to `most` of the dictionary's suggestions, best first.
  std::vector<std::u16string> Suggest(std::u16string_view word, std::size_t most = 5);
  // From now on the word is correct (the personal list, a word ignored for the session).
  void Accept(std::u16string_view word);

 private:
  Speller(std::unique_ptr<Hunspell> dictionary, std::unique_ptr<DictionaryCodePage> codePage);

  std::unique_ptr<Hunspell> dictionary_;
  std::unique_ptr<DictionaryCodePage> codePage_;
  std::unordered_map<std::u16string, bool> known_;
};

}  // namespace klatkarz
