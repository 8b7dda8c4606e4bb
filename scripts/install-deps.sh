#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Zapfel
# needs, but only when something is missing. Run as root. clang with its
# run-time libraries builds the fuzz targets (libFuzzer and the sanitizers).
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xdotool x11-apps x11-utils imagemagick
  poppler-utils
  qt6-translations-l10n
  shared-mime-info desktop-file-utils appstream libglib2.0-bin man-db groff-base
  dpkg-dev file lintian
  at-spi2-core dbus python3-pyatspi
  clang libclang-rt-14-dev
  # Test set, cross tests (scripts/cross-test.sh): the arm64 and s390x cross
  # compilers with their C and C++ libraries, qemu to run their programs,
  # and GoogleTest's source to build it for them.
  g++-aarch64-linux-gnu libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
  g++-s390x-linux-gnu libc6-dev-s390x-cross libstdc++-12-dev-s390x-cross
  qemu-user-static googletest
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
