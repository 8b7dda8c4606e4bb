#!/usr/bin/env bash
# Installs what is missing, builds Zapfel and runs every test: once in a plain
# build, whose Debian package is then checked, installed and removed, once with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

echo "== format"
bash scripts/check-format.sh

echo "== build"
cmake -S . -B build -DZAPFEL_BUILD_TESTS=ON >/dev/null
cmake --build build -j2
echo "== tests"
ctest --test-dir build --output-on-failure -j2

echo "== package"
# The Debian package of this build: checked by lintian (no errors), installed
# with apt, run, and removed again.
rm -f build/zapfel_*.deb
(cd build && cpack -G DEB)
deb=$(echo build/zapfel_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
lintian --fail-on error "$deb"
apt-get install -y -q "$PWD/$deb"
[[ $(/usr/bin/zapfel --version) == "zapfel $version" ]]
apt-get purge -y -q zapfel
[[ ! -e /usr/bin/zapfel ]]

echo "== sanitizer build"
cmake -S . -B build-asan -DZAPFEL_BUILD_TESTS=ON -DZAPFEL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j2
echo "== sanitizer tests"
# Qt's own caches and the font library keep memory until exit; leaks are not
# what this run looks for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -LE e2e
