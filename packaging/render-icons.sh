#!/usr/bin/env bash
# Renders the PNG icons from the SVG. The PNGs are committed, so a build needs no SVG renderer;
# run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "$size"
  rsvg-convert -w "$size" -h "$size" org.klatkarz.Klatkarz.svg -o "$size/org.klatkarz.Klatkarz.png"
done
