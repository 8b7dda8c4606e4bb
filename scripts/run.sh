#!/usr/bin/env bash
# Installs what is missing, builds Zapfel and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -DZAPFEL_BUILD_TESTS=OFF >/dev/null
cmake --build build -j2
exec ./build/app/zapfel
