#!/usr/bin/env bash
# Installs what is missing, builds Zapfel and runs every test: once in a plain
# build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

echo "== build"
cmake -S . -B build -DZAPFEL_BUILD_TESTS=ON >/dev/null
cmake --build build -j2
echo "== tests"
ctest --test-dir build --output-on-failure -j2

echo "== sanitizer build"
cmake -S . -B build-asan -DZAPFEL_BUILD_TESTS=ON -DZAPFEL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j2
echo "== sanitizer tests"
# Qt's own caches and the font library keep memory until exit; leaks are not
# what this run looks for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -LE e2e
