#!/usr/bin/env bash
# Builds the pure layers (core/ and files/) with their tests for other Debian
# architectures with Debian's cross compilers and runs the tests there under
# qemu-user-static: arm64 (little-endian, long double of 113 bits) and s390x
# (big-endian). Both use the software extended engine. GoogleTest is built
# for each target from Debian's googletest source package.
#
#   bash scripts/cross-test.sh [aarch64|s390x]...   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
((${#targets[@]})) || targets=(aarch64 s390x)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

for arch in "${targets[@]}"; do
  toolchain=cmake/cross/$arch-linux-gnu.cmake
  if [[ ! -f $toolchain ]]; then
    echo "no cross toolchain for '$arch' (cmake/cross/)" >&2
    exit 1
  fi
  echo "== cross build $arch"
  dir=build-cross-$arch
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZAPFEL_BUILD_WINDOW=OFF -DZAPFEL_BUILD_TESTS=ON -DZAPFEL_GTEST_SOURCE=/usr/src/googletest \
    "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j2
  echo "== cross tests $arch (qemu)"
  ctest --test-dir "$dir" --output-on-failure -j2
done
