/*
 * Checks words against one hunspell dictionary, translating between the editor's UTF-16 and the
 * dictionary's encoding. Load tests both files, opens the dictionary and builds the code page from
 * the encoding it names; IsCorrect, Suggest and Accept then all encode through that page.
 * IsCorrect and Accept share the table of known answers, which Accept empties because a new word
 * can change the answers for others.
 */
#include "spelling/speller.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <hunspell.hxx>

#include <array>
#include <optional>

#include "spelling/word_text.h"

namespace klatkarz {

// The dictionary's encoding: UTF-8, or a code page of one byte per character whose table is
// made once by decoding each byte value.
class DictionaryCodePage {
 public:
  // Returns nullptr when iconv does not know the encoding. For UTF-8 the tables stay empty and
  // singleByte_ stays false, which sends Encode and Decode to the UTF-8 converters.
  static std::unique_ptr<DictionaryCodePage> For(const std::string& name) {
    auto page = std::unique_ptr<DictionaryCodePage>(new DictionaryCodePage);
    if (IsUtf8(name))
      return page;
    iconv_t convert = iconv_open("UTF-32LE", name.c_str());
    if (convert == reinterpret_cast<iconv_t>(-1))
      return nullptr;
    page->singleByte_ = true;
    // Byte 0 is left out, since a 0 in toUnicode_ marks a byte without a character.
    for (int b = 1; b < 256; ++b) {
      char in = static_cast<char>(b);
      std::array<unsigned char, 8> out{};
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(out.data());
      std::size_t inLeft = 1;
      std::size_t outLeft = out.size();
      // Resets the conversion state, so a byte that failed cannot affect the next one.
      iconv(convert, nullptr, nullptr, nullptr, nullptr);
      // Only a byte that gives exactly one UTF-32 unit (4 bytes) enters the tables.
      if (iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
          out.size() - outLeft != 4)
        continue;
      // The bytes come lowest first: windows-1250's 0xB9 gives 05 01 00 00, which is 0x0105, "ą".
      const char32_t c = out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t(out[3]) << 24);
      if (c >= 0x10000)
        continue;
      page->toUnicode_[b] = static_cast<char16_t>(c);
      // When two bytes decode to the same character, the lower byte is used for encoding.
      if (page->toByte_.find(static_cast<char16_t>(c)) == page->toByte_.end())
        page->toByte_.emplace(static_cast<char16_t>(c), static_cast<char>(b));
    }
    iconv_close(convert);
    return page;
  }

  // Gives nullopt as soon as one character has no byte in the code page; callers take that as a
  // word the dictionary cannot hold.
  std::optional<std::string> Encode(std::u16string_view word) const {
    if (!singleByte_)
      return WordToUtf8(word);
    std::string out(word.size(), '\0');
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] < 0x80) {
        out[i] = static_cast<char>(word[i]);
        continue;
      }
      const auto found = toByte_.find(word[i]);
      if (found == toByte_.end())
        return std::nullopt;
      out[i] = found->second;
    }
    return out;
  }

  std::u16string Decode(std::string_view text) const {
    if (!singleByte_)
      return WordFromUtf8(text);
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      out[i] = b < 0x80 ? char16_t(b) : toUnicode_[b] ? toUnicode_[b] : u'\uFFFD';
    }
    return out;
  }

 private:
  DictionaryCodePage() = default;

  // Compares without case, hyphens and underscores, so "utf-8" and "UTF_8" both become "UTF8". An
  // empty name counts as UTF-8 too.
  static bool IsUtf8(const std::string& name) {
    std::string plain;
    for (char c : name) {
      if (c != '-' && c != '_')
        plain.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    return plain.empty() || plain == "UTF8";
  }

  bool singleByte_ = false;
  std::array<char16_t, 256> toUnicode_{};
  std::unordered_map<char16_t, char> toByte_;
};

namespace {

// A regular file that can be opened for reading. Asked without blocking: hunspell would wait on
// a named pipe for a writer for ever.
bool Readable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

// A cache that grows past this is started again: a document rarely has so many distinct words.
constexpr std::size_t kMostRemembered = 200000;

}  // namespace

// Also returns nullptr when the dictionary's encoding is unknown to iconv. The files are tested
// before hunspell opens them.
std::unique_ptr<Speller> Speller::Load(const std::string& affPath, const std::string& dicPath) {
  if (!Readable(affPath) || !Readable(dicPath))
    return nullptr;
  auto dictionary = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
  auto codePage = DictionaryCodePage::For(dictionary->get_dict_encoding());
  if (!codePage)
    return nullptr;
  return std::unique_ptr<Speller>(new Speller(std::move(dictionary), std::move(codePage)));
}

Speller::Speller(std::unique_ptr<Hunspell> dictionary, std::unique_ptr<DictionaryCodePage> codePage)
    : dictionary_(std::move(dictionary)), codePage_(std::move(codePage)) {}

// Defined here because the header only declares Hunspell and DictionaryCodePage, and unique_ptr
// needs the full types to delete them.
Speller::~Speller() = default;

bool Speller::IsCorrect(std::u16string_view word) {
  if (word.empty())
    return true;
  const std::u16string key(word);
  if (const auto found = known_.find(key); found != known_.end())
    return found->second;
  const std::optional<std::string> encoded = codePage_->Encode(word);
  // A word that cannot be encoded is wrong without hunspell being asked.
  const bool correct = encoded && dictionary_->spell(*encoded);
  // Emptied before the insert, so the table never holds more than kMostRemembered answers.
  if (known_.size() >= kMostRemembered)
    known_.clear();
  known_.emplace(key, correct);
  return correct;
}

std::vector<std::u16string> Speller::Suggest(std::u16string_view word, std::size_t most) {
  std::vector<std::u16string> out;
  const std::optional<std::string> encoded = codePage_->Encode(word);
  if (!encoded)
    return out;
  for (const std::string& each : dictionary_->suggest(*encoded)) {
    if (out.size() >= most)
      break;
    out.push_back(codePage_->Decode(each));
  }
  return out;
}

void Speller::Accept(std::u16string_view word) {
  // Other forms of the word (capitalised, upper case) may have become correct as well.
  known_.clear();
  // Set after the clear, which would otherwise remove this entry too.
  known_[std::u16string(word)] = true;
  if (const std::optional<std::string> encoded = codePage_->Encode(word))
    dictionary_->add(*encoded);
}

}  // namespace klatkarz
