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

# Wall-clock and CPU time both: on a busy machine the CPU figures are the ones to compare.
TIMEFORMAT='%R %U %S'
ffmpeg_times=$({ time ffmpeg -hide_banner -loglevel error -y -sub_charenc cp1250 \
  -i "$work/in.sub" "$work/out.srt"; } 2>&1)

ours_times=$(build/bin/bench_convert --benchmark_filter='^FramesToSubRip/' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null | awk -F, '$1 ~ /_median"?$/ {print $3, $4}')

awk -v f="$ffmpeg_times" -v o="$ours_times" 'BEGIN {
  split(f, ff, " "); split(o, oo, " ")
  fw = ff[1] * 1000; fc = (ff[2] + ff[3]) * 1000
  printf "%-42s %8s %8s\n", "", "wall ms", "CPU ms"
  printf "%-42s %8.0f %8.0f\n", "ffmpeg -i in.sub out.srt (whole process)", fw, fc
  printf "%-42s %8.0f %8.0f\n", "klatkarz frames->SubRip (bytes to bytes)", oo[1], oo[2]
  printf "%-42s %7.1fx %7.1fx\n", "ffmpeg / klatkarz", fw / oo[1], fc / oo[2]
}'
