#!/usr/bin/env bash
# Builds the web edition with emscripten into a build folder: the page
# zapfel.html (the WebAssembly module inside it) and, with --tests, the tests
# of core/ and files/ for WebAssembly, which ctest runs under node.
#
#   bash scripts/web-build.sh DIR [--tests]
#
# The web toolchain comes from scripts/install-deps.sh web.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: web-build.sh DIR [--tests]}
tests=OFF
[[ ${2:-} == --tests ]] && tests=ON

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# emcmake's own emulator line asks node for an option node 20 refuses, and
# node 20's fetch cannot load emscripten's .wasm files from disk: the tests
# run under node without it.
emcmake cmake -S . -B "$dir" -DZAPFEL_BUILD_WINDOW=OFF -DZAPFEL_SOFT_EXTENDED=ON \
  -DZAPFEL_BUILD_TESTS=$tests -DZAPFEL_GTEST_SOURCE=/usr/src/googletest \
  -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
if [[ $tests == ON ]]; then
  cmake --build "$dir" -j2
else
  cmake --build "$dir" -j2 --target zapfel_page
fi
