#!/usr/bin/env bash
# Installs what is missing, builds Zapfel and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# build/ is also scripts/test.sh's: its options stay as they are, and only the
# program is built. A first build here leaves the tests out (the run set lacks
# their libraries); scripts/test.sh switches them on.
options=()
[[ -f build/CMakeCache.txt ]] || options=(-DZAPFEL_BUILD_TESTS=OFF)
cmake -S . -B build "${options[@]}" >/dev/null
cmake --build build -j2 --target zapfel
exec ./build/app/zapfel
