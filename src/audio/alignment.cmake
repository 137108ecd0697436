# Matching subtitle timings to a film's speech; no Qt and no FFmpeg, only the speech track.
add_library(klatkarz_alignment
  ${CMAKE_CURRENT_LIST_DIR}/alignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alignment_correlation.cpp
)
target_include_directories(klatkarz_alignment PUBLIC ${PROJECT_SOURCE_DIR}/src)
klatkarz_warnings(klatkarz_alignment)
set_target_properties(klatkarz_alignment PROPERTIES AUTOMOC OFF)
