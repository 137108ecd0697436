#!/usr/bin/env bash
# Builds the Debian package (Release, stripped programs) and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >&2
rm -rf build/package
(cd build && cpack -B package >&2)
debs=(build/package/klatkarz_*.deb)
realpath "${debs[0]}"
