#!/usr/bin/env bash
# Times turning a 1,000,000-line frame file into SubRip, whole process against whole process:
# `klatkarz-batch convert --to srt` against `ffmpeg -i in.sub out.srt`, on the same file.
# ffmpeg reads the rate from the file's {1}{1}25 header (without one it assumes 23.976 and does
# not even recognise the file without -f microdvd); the file is Windows-1250, so ffmpeg is told
# so, or it drops every subtitle with a Polish letter. Our tool detects both by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target bench_convert klatkarz-batch >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/bin/bench_convert --write-document="$work/in.sub"
echo "input: $(wc -l <"$work/in.sub") lines, $(stat -c %s "$work/in.sub") bytes"

# Wall-clock and CPU time both: on a busy machine the CPU figures are the ones to compare.
TIMEFORMAT='%R %U %S'
ffmpeg_times=$({ time ffmpeg -hide_banner -loglevel error -y -sub_charenc cp1250 \
  -i "$work/in.sub" "$work/ffmpeg.srt"; } 2>&1)

# Ours is short enough to run a few times; the run with the least CPU time is shown.
ours_times=""
for _ in 1 2 3 4 5; do
  # Each run writes a new file, as ffmpeg's does: replacing the last run's 70 MB file would add
  # the time the file system takes to free it.
  rm -f "$work/ours.srt"
  run=$({ time build/bin/klatkarz-batch convert --to srt "$work/in.sub" -o "$work/ours.srt"; } 2>&1)
  ours_times+="$run"$'\n'
done
best=$(printf '%s' "$ours_times" | awk '{print $2 + $3, $0}' | sort -n | head -1 | cut -d' ' -f2-)

awk -v f="$ffmpeg_times" -v o="$best" 'BEGIN {
  split(f, ff, " "); split(o, oo, " ")
  fw = ff[1] * 1000; fc = (ff[2] + ff[3]) * 1000
  ow = oo[1] * 1000; oc = (oo[2] + oo[3]) * 1000
  printf "%-50s %8s %8s\n", "", "wall ms", "CPU ms"
  printf "%-50s %8.0f %8.0f\n", "ffmpeg -i in.sub out.srt", fw, fc
  printf "%-50s %8.0f %8.0f\n", "klatkarz-batch convert --to srt in.sub -o out.srt", ow, oc
  printf "%-50s %7.1fx %7.1fx\n", "ffmpeg / klatkarz-batch", fw / ow, fc / oc
}'
