#!/usr/bin/env bash
# Builds the program and starts it with the given files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
if [ -x "$root/build/bin/klatkarz" ]; then
  exec "$root/build/bin/klatkarz" "$@"
fi
exec "$root/build/bin/klatkarz-batch" --help
