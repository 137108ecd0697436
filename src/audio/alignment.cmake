# Matching subtitle timings to a film's speech; no Qt and no FFmpeg, only the speech track.
add_library(klatkarz_alignment
  ${CMAKE_CURRENT_LIST_DIR}/alignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alignment_correlation.cpp
)
target_include_directories(klatkarz_alignment PUBLIC ${PROJECT_SOURCE_DIR}/src)
klatkarz_warnings(klatkarz_alignment)
set_target_properties(klatkarz_alignment PROPERTIES AUTOMOC OFF)

# The video's frame rate, for frame subtitles synced to it.
add_library(klatkarz_sync_video_rate ${CMAKE_CURRENT_LIST_DIR}/sync_video_rate.cpp)
target_include_directories(klatkarz_sync_video_rate PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(klatkarz_sync_video_rate PRIVATE PkgConfig::FFMPEG)
set_target_properties(klatkarz_sync_video_rate PROPERTIES AUTOMOC OFF)
klatkarz_warnings(klatkarz_sync_video_rate)

# Frame lines to spans and back, shared by the batch tool and the window.
add_library(klatkarz_sync_lines ${CMAKE_CURRENT_LIST_DIR}/sync_frame_lines.cpp)
target_link_libraries(klatkarz_sync_lines PUBLIC klatkarz_alignment klatkarz_model)
set_target_properties(klatkarz_sync_lines PROPERTIES AUTOMOC OFF)
klatkarz_warnings(klatkarz_sync_lines)
