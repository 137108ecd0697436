#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-translations-l10n
  libmpv-dev ffmpeg
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libhunspell-dev hunspell-pl
  espeak-ng sox
  pocketsphinx-testdata frozen-bubble-data chromium-bsu-data libwebrtc-audio-processing-dev
  xvfb xauth imagemagick xdotool fonts-liberation
  dpkg-dev file desktop-file-utils appstream shared-mime-info man-db librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
