#pragma once

#include <string>

namespace klatkarz {

// Captions of the time strip while no video is open.
inline constexpr const char* kNoMovieName = "";
inline constexpr const char* kNoVideoPosition = "{0}{0}";
inline constexpr const char* kNoVideoTime = "0:00:00 ";
inline constexpr const char* kNoVideoAllTime = " 0:00:00 ";

// Hints of the time strip.
inline constexpr const char* kHintMovieName = "Nazwa pliku z filmem";
inline constexpr const char* kHintPosition = "Aktualna klatka filmu : Całkowita liczba klatek";
inline constexpr const char* kHintTime = "Aktualny czas filmu";
inline constexpr const char* kHintAllTime = "Całkowity czas filmu";

// Hints of the transport buttons.
inline constexpr const char* kHintPlay = "Odtwarzaj";
inline constexpr const char* kHintPause = "Pauza / Odtwarzaj";
inline constexpr const char* kHintStop = "Zatrzymaj";
inline constexpr const char* kHintStep = "Krok do przodu";
inline constexpr const char* kHintBack = "Krok do tyłu";

// Said once when a video whose pictures come at several rates opens; `average` as "29.97".
inline std::string VariableFrameRateNotice(const std::string& average) {
  return "Klatki tego filmu nie następują po sobie w równych odstępach (zmienna liczba klatek na "
         "sekundę).\nNumery klatek są liczone według średniej: " +
         average + " klatek na sekundę, więc w niektórych miejscach mogą nie odpowiadać obrazowi.";
}

}  // namespace klatkarz
