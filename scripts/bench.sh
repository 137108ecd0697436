#!/usr/bin/env bash
# Builds the project and prints the benchmark figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
for b in build/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
