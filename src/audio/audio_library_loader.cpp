// The programs reach FFmpeg's libraries only through the audio library, opened on the first
// call: linked at start, FFmpeg's 130-odd libraries made every batch command and the window's
// start pay for them. These definitions stand in for the library's functions and forward to it.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "audio/audio_library.h"
#include "audio/video_frame_rate.h"

namespace klatkarz::audio {
namespace {

// Outcome of the one load attempt. Null entries mean the forwarding functions below must not call
// through them; both failure branches in Library() put the reason in error.
struct LoadedLibrary {
  const AudioLibraryEntries* entries = nullptr;
  std::string error;
};

// Keeps the trailing slash so that a relative path can be appended directly: /opt/app/bin/tool
// gives /opt/app/bin/. Empty when the link cannot be read.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0)
    return {};
  const std::string program(path, static_cast<std::size_t>(n));
  return program.substr(0, program.rfind('/') + 1);
}

// The static local is initialised once, even when threads race to the first call, so a failure is
// remembered and not retried. The handle is never closed, which keeps the entries' function
// pointers valid until exit.
const LoadedLibrary& Library() {
  static const LoadedLibrary library = [] {
    LoadedLibrary loaded;
    const std::string path = ProgramFolder() + kAudioLibraryPath;
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, not in the middle
    // of a later call.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      loaded.error = why != nullptr ? why : path;
      return loaded;
    }
    using EntryPoint = const AudioLibraryEntries* (*)();
    const auto entryPoint = reinterpret_cast<EntryPoint>(::dlsym(handle, kAudioLibraryEntryPoint));
    if (entryPoint == nullptr) {
      loaded.error = path + ": brak " + kAudioLibraryEntryPoint;
      return loaded;
    }
    loaded.entries = entryPoint();
    return loaded;
  }();
  return library;
}

}  // namespace

// A failed load comes back as an ordinary Failed result carrying the loader's reason.
AnalysisResult AnalyseAudio(const AudioSource& source, const AnalysisProgress& progress,
                            const std::string& cacheDir) {
  const LoadedLibrary& library = Library();
  if (library.entries == nullptr) {
    AnalysisResult failed;
    failed.status = AnalysisStatus::Failed;
    failed.message = "Nie można wczytać biblioteki dźwięku programu (" + library.error + ").";
    return failed;
  }
  return library.entries->analyse(source, progress, cacheDir);
}

// An empty result also covers a failed load, whose reason only AnalyseAudio passes on.
std::optional<WaveformSummary> SummariseSpan(const AudioSource& source, double startSeconds,
                                             double durationSeconds) {
  const LoadedLibrary& library = Library();
  if (library.entries == nullptr)
    return std::nullopt;
  return library.entries->summariseSpan(source, startSeconds, durationSeconds);
}

std::optional<VideoRate> VideoFrameRate(const std::string& path) {
  const LoadedLibrary& library = Library();
  if (library.entries == nullptr)
    return std::nullopt;
  return library.entries->videoFrameRate(path);
}

}  // namespace klatkarz::audio
