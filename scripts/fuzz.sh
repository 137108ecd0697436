#!/usr/bin/env bash
# Builds the libFuzzer targets (the asan-ubsan preset) and runs each for SECONDS (default 30) on a
# copy of its seeds in tests/fuzz/corpus, so the seeds in the repository stay as they are.
# A crashing input is kept in build-asan/fuzz-findings/; the script fails if any target failed.
set -euo pipefail
seconds="${1:-30}"
cd "$(dirname "$0")/.."

targets=(range_operations_fuzz time_line_fuzz ini_file_fuzz batch_options_fuzz encoding_fuzz
  subtitle_formats_fuzz checks_fuzz recovery_format_fuzz timed_writers_fuzz audio_cache_fuzz)

cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan --target "${targets[@]}"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

findings="$PWD/build-asan/fuzz-findings"
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=()
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  cp -r "tests/fuzz/corpus/$target" "$work/$target"
  # Per input: at most 10 s and 1 GB; a slower or larger run is reported as a fault.
  if ! "build-asan/bin/$target" "$work/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=1024 -malloc_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" 2>"$work/$target.log"; then
    tail -n 60 "$work/$target.log"
    failed+=("$target")
  else
    grep -E '^(stat::number_of_executed_units|Done )' "$work/$target.log" || true
  fi
done

if ((${#failed[@]})); then
  echo "Fuzz targets that failed: ${failed[*]} (inputs in build-asan/fuzz-findings/)" >&2
  exit 1
fi
