#!/usr/bin/env bash
# Configures and builds the project (Release) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Paths inside the checkout are hashed relative to it, so every clone shares ccache's results.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# ccache (installed by setup.sh) makes a rebuild of unchanged sources nearly free.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j2
