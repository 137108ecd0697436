/*
 * Turns a document's frame lines into millisecond spans for the alignment, writes the aligned
 * times back as frames, and words the outcome in Polish. ReadFrameLineSpans notes each span's line
 * index and end frame, and MoveFrameLines relies on both, so it must get the same lines that were
 * read. The describing functions only read the result and change nothing.
 */
#include "sync/sync_frame_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "model/frame_line.h"
#include "model/rate_header.h"

namespace klatkarz::audio {

namespace {

std::string Decimal(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The minus sign comes from the number itself, so only a plus is added: 1.5 gives "+1,500 s" and
// -0.25 gives "-0,250 s".
std::string Signed(double seconds) {
  std::string text = seconds >= 0 ? "+" : "";
  text += Decimal(seconds, 3);
  text += " s";
  return text;
}

std::string Clock(double seconds) {
  // Rounding comes before the split into fields, so 59.6 gives 0:01:00 and not 0:00:60. Times
  // below zero show as 0:00:00.
  const auto total = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return buffer;
}

std::string RateChange(double ratio) {
  if (std::abs(ratio - 1) < 1e-9)
    return "tempo bez zmian";
  // Video time = ratio * subtitle time: subtitles of a release at `from` frames per second put
  // on a video at `to`.
  const std::pair<double, const char*> rates[] = {
      {24000.0 / 1001, "23,976"}, {24, "24"}, {25, "25"}};
  // A ratio of 25/24 is reported as 25 → 24. Equal pairs cannot match here, as a ratio of 1 has
  // already returned. The tolerance only absorbs rounding, so 1.04 matches no pair and is printed
  // as a plain factor.
  for (const auto& [from, fromText] : rates)
    for (const auto& [to, toText] : rates)
      if (std::abs(ratio - from / to) < 1e-9)
        return std::string("tempo ") + fromText + " → " + toText + " kl./s";
  return "tempo ×" + Decimal(ratio, 5);
}

}  // namespace

FrameLineSpans ReadFrameLineSpans(const std::vector<std::string>& lines, FrameRate rate) {
  FrameLineSpans read;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The rate header is looked for on the first line only; the same text further down is read as
    // a subtitle.
    if (line.empty() || !IsFrameLine(line) || (i == 0 && ReadRateHeader(line)))
      continue;
    const FrameParts parts = SplitFrameLine(line);
    const int64_t start = FrameToTicks(parts.start, 1000, rate);
    const int64_t end = parts.end > 0 ? FrameToTicks(parts.end, 1000, rate) : start + kMissingEndMs;
    read.spans.push_back({start, end, i});
    read.endFrames.push_back(parts.end);
  }
  return read;
}

std::vector<std::string> MoveFrameLines(std::vector<std::string> lines, const FrameLineSpans& read,
                                        const AlignmentResult& result, FrameRate rate) {
  // Entry k of the mapping belongs to span k, so neither list may be reordered between reading and
  // writing. The loop stops at the shorter one.
  for (size_t k = 0; k < read.spans.size() && k < result.mapping.size(); ++k) {
    const MappedSpan& span = result.mapping[k];
    const FrameParts parts = SplitFrameLine(lines[span.line]);
    // A time that gives no frame number leaves the line's old frame in place.
    const int32_t start = TicksToFrame(span.startMs, 1000, rate).value_or(parts.start);
    // An end frame of 0 is written back as 0, so the assumed length never reaches the document.
    const int32_t end =
        read.endFrames[k] > 0 ? TicksToFrame(span.endMs, 1000, rate).value_or(parts.end) : 0;
    lines[span.line] = MakeFrameLine(start, end, parts.text);
  }
  // The frames above were written at this rate, so an existing header must state it too. A
  // document without a header gets none.
  if (!lines.empty() && ReadRateHeader(lines.front()))
    lines.front() = MakeRateHeader(rate);
  return lines;
}

std::string DescribeRefusal(const AlignmentResult& result, size_t lines) {
  // The share and the confidence are fractions, so 0.374 is shown as 37%.
  const std::string heard = std::to_string(std::lround(result.speechShare * 100)) + "%";
  const std::string sure = std::to_string(std::lround(result.confidence * 100)) + "%";
  switch (result.refusal) {
    case AlignmentRefusal::TooFewLines:
      return "za mało linii z klatkami (" + std::to_string(lines) +
             "), by ustalić, gdzie należą; potrzeba co najmniej trzech";
    case AlignmentRefusal::LittleSpeech:
      return "w filmie usłyszano za mało mowy (" + heard +
             " czasu), by dopasować do niej napisy; dialog jest cichy albo zagłusza go muzyka "
             "lub hałas";
    case AlignmentRefusal::SpeechEverywhere:
      return "nie udało się oddzielić mowy od tła: za mowę wzięto " + heard +
             " filmu, więc muzyka lub hałas zakrywa dialog (pewność " + sure + ")";
    case AlignmentRefusal::None:
    // Both cases leave the switch for the general sentence below, so a result without a stated
    // reason still gets a text.
    case AlignmentRefusal::NoFit:
      break;
  }
  return "napisy nie pasują do mowy usłyszanej w tym filmie (pewność " + sure + ", mowa w " +
         heard +
         " czasu filmu); mogą pochodzić z innego filmu lub innego wydania, a jeśli są do tego "
         "filmu, mowę mogła zagłuszyć muzyka";
}

std::string RefusalAdvice(const AlignmentResult& result) {
  if (result.refusal == AlignmentRefusal::TooFewLines)
    return {};
  return "Spróbuj zmierzyć opóźnienie w dwóch miejscach filmu i użyć „Geometryczne przesunięcie "
         "napisów na podstawie opóźnień” albo dopasować napisy do innego pliku napisów, który "
         "już pasuje do filmu.";
}

std::string DescribeAlignment(const AlignmentResult& result) {
  std::string text =
      "przesunięcie " + Signed(result.offsetSeconds) + ", " + RateChange(result.rateRatio);
  // The offset given first holds up to the first cut; each cut then names its place in the video
  // and the offset from there on. A cut at 600 s with -0.5 s reads "od 0:10:00 przesunięcie -0,500
  // s".
  if (result.cuts.empty()) {
    text += ", bez cięć";
  } else {
    text += ", cięcia:";
    for (size_t i = 0; i < result.cuts.size(); ++i) {
      const AlignmentCut& cut = result.cuts[i];
      text += i ? ", od " : " od ";
      text += Clock(cut.videoSeconds);
      text += " przesunięcie ";
      text += Signed(cut.offsetSeconds);
    }
  }
  text += ", pewność " + std::to_string(std::lround(result.confidence * 100)) + "%";
  if (result.linesPastAudio > 0)
    text += "; dźwięk filmu kończy się przed napisami: " + std::to_string(result.linesPastAudio) +
            (result.linesPastAudio == 1 ? " ostatnią linię" : " ostatnich linii") +
            " przesunięto tak samo jak słyszane przed nimi";
  return text;
}

}  // namespace klatkarz::audio
