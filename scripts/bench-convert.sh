#!/usr/bin/env bash
# Times turning a 1,000,000-line frame file into SubRip: our converter against ffmpeg, on the same
# file. ffmpeg reads the rate from the file's {1}{1}25 header (without one it assumes 23.976 and
# does not even recognise the file without -f microdvd); the file is Windows-1250, so ffmpeg is
# told so, or it drops every subtitle with a Polish letter.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target bench_convert >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/bin/bench_convert --write-document="$work/in.sub"
echo "input: $(wc -l <"$work/in.sub") lines, $(stat -c %s "$work/in.sub") bytes"

start=$(date +%s%N)
ffmpeg -hide_banner -loglevel error -y -sub_charenc cp1250 -i "$work/in.sub" "$work/out.srt"
end=$(date +%s%N)
ffmpeg_ms=$(((end - start) / 1000000))

ours_ms=$(build/bin/bench_convert --benchmark_filter='^FramesToSubRip/' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null | awk -F, '$1 ~ /_median"?$/ {print $3}')

awk -v f="$ffmpeg_ms" -v o="$ours_ms" 'BEGIN {
  printf "ffmpeg -i in.sub out.srt : %8.0f ms (whole process)\n", f
  printf "klatkarz frames->SubRip  : %8.0f ms (bytes in to bytes out, median of 3)\n", o
  printf "ratio                    : %8.1fx\n", f / o
}'
