#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klatkarz {

// The text file that belongs to a video: everything up to and including the last "." of the
// path (a "." of a folder name counts too) followed by "txt"; a path without "." gives "txt".
// Paths longer than 508 bytes give no name.
std::optional<std::string> SubtitleNameForVideo(const std::string& path);

// The video file dialog: default suffix and filter in the "text|patterns|text|patterns" form.
// Besides the classic types the video filter lists the containers people have today.
inline constexpr const char* kOpenVideoDefaultSuffix = "avi";
inline constexpr const char* kOpenVideoFilter =
    "Pliki wideo (*.avi;*.mpg;*.mpe;*.mpeg;*.mov;*.asf;*.m1v;*.mp2;*.ivf;*.mp2v;*.mpa;*.mpv2;*.qt;"
    "*.mp4;*.mkv;*.webm;*.m4v;*.wmv;*.ogv;)"
    "|*.avi;*.mpg;*.mpe;*.mpeg;*.mov;*.asf;*.m1v;*.mp2;*.ivf;*.mp2v;*.mpa;*.mpv2;*.qt;"
    "*.mp4;*.mkv;*.webm;*.m4v;*.wmv;*.ogv;"
    "|Wszystkie pliki (*.*)|*.*";

// A "text|patterns|..." filter as Qt's file dialog takes it: one entry per pair, the text
// before its parenthesis followed by the patterns in parentheses, separated by spaces (Qt reads
// the patterns from there); "*.*" becomes "*", which also takes names without a dot.
std::vector<std::string> DialogNameFilters(const std::string& filter);

}  // namespace klatkarz
