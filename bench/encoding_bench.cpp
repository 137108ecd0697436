// Encoding detection over a 50 MB subtitle file in each encoding, against the floor of reading the
// file and of one plain pass over its bytes; and the UTF-16 conversion that reading such a file
// adds.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "model/encoding_detection.h"
#include "model/file_text.h"

namespace {

using namespace klatkarz;

// 50 MiB, 52,428,800 bytes. MakeDocument stops at the first line that reaches its target, so a
// document may run over by part of a line.
constexpr std::size_t kFileSize = 50u << 20;

// The values index kTexts and name the files on disk, so the order must match the rows there.
// Utf16 has no row of its own and borrows Utf8's.
enum class Kind { Ascii, Windows1250, Iso88592, Utf8, Utf16 };

// One row per Kind, in the enum's order, with three lines each for the i % 3 in MakeDocument. Some
// literals are split because a hex escape takes every hex digit after it: "\xBF" followed directly
// by "e" would be read as \xBFe.
const char* const kTexts[][3] = {
    // ASCII
    {"Ala ma kota, a kot ma psa.|Juz ide!", "Swieze zdzblo trawy w ogrodzie.", "Dzien dobry."},
    // Windows-1250
    {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1, powiedzia\xB3.|Ju\xBF id\xEA!",
     "\x8Cwie\xBF"
     "e \x9F"
     "d\x9F"
     "b\xB3o trawy w ogrodzie.",
     "Ala ma kota, a kot ma Al\xEA."},
    // ISO-8859-2
    {"Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1, powiedzia\xB3.|Ju\xBF id\xEA!",
     "\xA6wie\xBF"
     "e \xBC"
     "d\xBC"
     "b\xB3o trawy w ogrodzie.",
     "Ala ma kota, a kot ma Al\xEA."},
    // UTF-8, also the text of the UTF-16 file
    {"Zażółć gęślą jaźń, powiedział.|Już idę!", "Świeże źdźbło trawy w ogrodzie.",
     "Ala ma kota, a kot ma Alę."},
};

std::string MakeDocument(Kind kind) {
  const auto& texts =
      kTexts[kind == Kind::Utf16 ? static_cast<int>(Kind::Utf8) : static_cast<int>(kind)];
  // The text is built as UTF-8 first, and its ASCII characters double in UTF-16, so half the size
  // is enough. The Polish letters take two bytes in both, which leaves the file a little under
  // kFileSize.
  const std::size_t target = kind == Kind::Utf16 ? kFileSize / 2 : kFileSize;
  std::string doc;
  doc.reserve(target + 200);
  // Frames rise by 100 a line and each subtitle lasts 80: i = 2 gives {200}{280} and the third
  // text. About a million lines bring start near 100 million, well within int.
  for (int i = 0; doc.size() < target; ++i) {
    const int start = i * 100;
    doc += '{';
    doc += std::to_string(start);
    doc += "}{";
    doc += std::to_string(start + 80);
    doc += '}';
    doc += texts[i % 3];
    doc += "\r\n";
  }
  if (kind == Kind::Utf16)
    return CoreTextToFile({doc, ""}, TextEncoding::Utf16Le).bytes;
  return doc;
}

const std::string& Document(Kind kind) {
  // Each document is built once and kept until exit. Adding to a std::map doesn't move its other
  // entries, so references handed out earlier stay valid.
  static std::map<Kind, std::string> documents;
  auto it = documents.find(kind);
  if (it == documents.end())
    it = documents.emplace(kind, MakeDocument(kind)).first;
  return it->second;
}

// The documents as files in a folder of their own, removed when the program ends.
class Files {
 public:
  ~Files() {
    if (!folder_.empty())
      std::filesystem::remove_all(folder_);
  }

  // Creates the folder on first use and each file on the first request for its kind. The process
  // id in the name keeps programs running at the same time apart.
  std::filesystem::path Of(Kind kind) {
    if (folder_.empty()) {
      folder_ = std::filesystem::temp_directory_path() /
                std::string("klatkarz-encoding-bench-").append(std::to_string(::getpid()));
      std::filesystem::create_directories(folder_);
    }
    const std::filesystem::path path = folder_ / std::to_string(static_cast<int>(kind));
    if (!std::filesystem::exists(path)) {
      const std::string& bytes = Document(kind);
      // The temporary stream closes at the end of this statement, so the bytes are written out
      // before a caller opens the path.
      std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    return path;
  }

 private:
  std::filesystem::path folder_;
};

Files files;

std::string ReadWhole(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(got);
  return bytes;
}

void SetBytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The floor: the file read into memory.
void BM_ReadFile(benchmark::State& state, Kind kind) {
  // Called before the timed loop, so building and writing the file isn't measured.
  const std::filesystem::path path = files.Of(kind);
  for (auto _ : state) {
    std::string bytes = ReadWhole(path);
    benchmark::DoNotOptimize(bytes.data());
  }
  SetBytes(state, Document(kind).size());
}

// The other floor: one plain pass that looks at every byte (counts those beyond ASCII).
void BM_ScanBytes(benchmark::State& state, Kind kind) {
  const std::string& bytes = Document(kind);
  for (auto _ : state) {
    // Shifting the unsigned byte right by 7 gives 1 for 0x80 to 0xFF and 0 below: \xBF adds 1, 'A'
    // adds 0.
    std::size_t high = 0;
    for (char c : bytes)
      high += static_cast<unsigned char>(c) >> 7;
    benchmark::DoNotOptimize(high);
  }
  SetBytes(state, bytes.size());
}

void BM_Detect(benchmark::State& state, Kind kind) {
  const std::string& bytes = Document(kind);
  for (auto _ : state)
    benchmark::DoNotOptimize(DetectEncoding(bytes));
  SetBytes(state, bytes.size());
}

void BM_ReadAndDetect(benchmark::State& state, Kind kind) {
  const std::filesystem::path path = files.Of(kind);
  for (auto _ : state) {
    std::string bytes = ReadWhole(path);
    benchmark::DoNotOptimize(DetectEncoding(bytes));
  }
  SetBytes(state, Document(kind).size());
}

// What a UTF-16 file costs on top: the conversion to UTF-8 and back.
void BM_Utf16ToCore(benchmark::State& state) {
  const std::string& bytes = Document(Kind::Utf16);
  for (auto _ : state) {
    CoreText core = FileToCoreText(bytes, TextEncoding::Utf16Le);
    benchmark::DoNotOptimize(core.text.data());
  }
  SetBytes(state, bytes.size());
}

void BM_CoreToUtf16(benchmark::State& state) {
  const CoreText core = FileToCoreText(Document(Kind::Utf16), TextEncoding::Utf16Le);
  for (auto _ : state) {
    FileBytes file = CoreTextToFile(core, TextEncoding::Utf16Le);
    benchmark::DoNotOptimize(file.bytes.data());
  }
  // Counts the bytes of the UTF-8 side, while Utf16ToCore counts those of the UTF-16 side, so the
  // two rates have different bases.
  SetBytes(state, core.text.size());
}

const std::pair<const char*, Kind> kKinds[] = {{"ascii", Kind::Ascii},
                                               {"windows-1250", Kind::Windows1250},
                                               {"iso-8859-2", Kind::Iso88592},
                                               {"utf-8", Kind::Utf8},
                                               {"utf-16", Kind::Utf16}};

int RegisterAll() {
  for (const auto& [name, kind] : kKinds) {
    std::string suffix = "/";
    suffix += name;
    benchmark::RegisterBenchmark(("ReadFile" + suffix).c_str(), BM_ReadFile, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ScanBytes" + suffix).c_str(), BM_ScanBytes, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Detect" + suffix).c_str(), BM_Detect, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ReadAndDetect" + suffix).c_str(), BM_ReadAndDetect, kind)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Utf16ToCore", BM_Utf16ToCore)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("CoreToUtf16", BM_CoreToUtf16)->Unit(benchmark::kMillisecond);
  return 0;
}

// Initialising this constant runs the registration before main() starts, which is why RegisterAll
// returns a value.
const int registered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
