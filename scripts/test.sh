#!/usr/bin/env bash
# Installs what is missing, builds Zapfel and runs every test: once in a plain
# build, whose Debian package is then checked, installed and removed; the web
# edition with the pure layers' tests built for WebAssembly under node, and
# its page in headless Chromium and Firefox against the command line; once
# with AddressSanitizer and UndefinedBehaviorSanitizer; then the pure layers'
# tests built for arm64 and s390x under qemu; then runs each fuzz target for a
# short while on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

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
# with apt, run, and removed again. A Zapfel package the machine already has
# is left alone: the package is then run from its unpacked files instead.
rm -f build/zapfel_*.deb
(cd build && cpack -G DEB)
deb=$(echo "build/zapfel_"*"_$(dpkg --print-architecture).deb")
version=$(dpkg-deb -f "$deb" Version)
lintian --fail-on error "$deb"
if [[ $(id -u) != 0 ]] || dpkg-query -W -f='${Status}' zapfel 2>/dev/null | grep -q "install ok installed"; then
  unpacked=$(mktemp -d)
  dpkg-deb -x "$deb" "$unpacked"
  [[ $("$unpacked/usr/bin/zapfel" --version | head -n1) == "zapfel $version" ]]
  rm -rf "$unpacked"
  echo "package checked unpacked (not root, or a Zapfel package is installed already)"
else
  trap 'apt-get purge -y -q zapfel >/dev/null 2>&1 || true' EXIT
  apt-get install -y -q -o DPkg::Lock::Timeout=300 "$PWD/$deb"
  [[ $(/usr/bin/zapfel --version | head -n1) == "zapfel $version" ]]
  apt-get purge -y -q -o DPkg::Lock::Timeout=300 zapfel
  trap - EXIT
  [[ ! -e /usr/bin/zapfel ]]
fi

echo "== web build"
# The page and the tests of core/, files/ and web/ built for WebAssembly.
bash scripts/web-build.sh build-web-test --tests
echo "== web tests"
ctest --test-dir build-web-test --output-on-failure -j2
echo "== page tests"
# The page in real browsers, its digits against the command line's (build/).
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_test.mjs build-web-test/zapfel.html build/app/zapfel
node tests/web/differential.mjs build-web-test/zapfel.html build/app/zapfel 200

echo "== sanitizer build"
cmake -S . -B build-asan -DZAPFEL_BUILD_TESTS=ON -DZAPFEL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j2
echo "== sanitizer tests"
# Qt's own caches and the font library keep memory until exit; leaks are not
# what this run looks for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -LE e2e

echo "== cross tests"
# core/ and files/ with their tests on arm64 and s390x, under qemu.
bash scripts/cross-test.sh

echo "== fuzz build"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: the fuzz targets need it (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZAPFEL_BUILD_WINDOW=OFF \
  -DZAPFEL_BUILD_TESTS=OFF -DZAPFEL_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2
echo "== fuzzing"
# Each target runs on a copy of its seed corpus, so nothing it finds or adds
# lands in the checkout; an input that makes it fail is kept in build-fuzz.
# In memory where possible: the reader target saves a file at every run.
fuzz_work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
for target in zpf_reader_fuzz number_forms_fuzz extended_engines_fuzz; do
  cp -r "fuzz/corpus/$target" "$fuzz_work/$target"
  mkdir -p "$fuzz_work/$target-found"
  if TMPDIR="$fuzz_work" build-fuzz/fuzz/$target -max_total_time=20 -timeout=10 \
    -artifact_prefix="$fuzz_work/$target-found/" "$fuzz_work/$target" >"$fuzz_work/$target.log" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs' "$fuzz_work/$target.log" || echo 'done'), nothing found"
  else
    tail -n 40 "$fuzz_work/$target.log" >&2
    mkdir -p build-fuzz/found
    cp "$fuzz_work/$target-found/"* build-fuzz/found/ 2>/dev/null || true
    echo "$target found a fault; the input is in build-fuzz/found/" >&2
    exit 1
  fi
done
