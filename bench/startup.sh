#!/usr/bin/env bash
# Start-up time and peak memory of the program's window beside a bare Qt window
# of the same widgets, under an X server of its own (Xvfb, no window manager).
#
# usage: bash bench/startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build configured with -DZAPFEL_BUILD_BENCH=ON (default: build-bench);
#              measure a Release build
#   RUNS       starts of each window (default 20)
# With STARTUP_OFFSCREEN=1 it runs without an X server (QT_QPA_PLATFORM=offscreen).
set -euo pipefail

build=${1:-build-bench}
runs=${2:-20}
bench="$build/bench/zapfel_startup_bench"
[[ -x $bench ]] || {
  echo "no $bench: configure with -DZAPFEL_BUILD_BENCH=ON and build zapfel_startup_bench" >&2
  exit 1
}

xvfb_pid=""
workdir=$(mktemp -d)
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$workdir

if [[ ${STARTUP_OFFSCREEN:-} == 1 ]]; then
  QT_QPA_PLATFORM=offscreen "$bench" --runs="$runs"
  exit
fi

source "$(dirname "$0")/../scripts/own-xvfb.sh"
start_own_xvfb 1024x768 /dev/null || true
[[ -n $xvfb_pid ]] || {
  echo "no X server could be started on :91 to :99" >&2
  exit 1
}

export QT_QPA_PLATFORM=xcb
echo "Xvfb on $DISPLAY"
"$bench" --runs="$runs"
