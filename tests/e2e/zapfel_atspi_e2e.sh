#!/usr/bin/env bash
# The real program as a screen reader meets it: under its own X server and a
# session bus with the accessibility bus (at-spi2-core), with Qt's
# accessibility switched on. A chainring and a sprocket are typed into the
# grids with xdotool; then the accessible tree is walked through AT-SPI
# (pyatspi) to the result table "Ergebnis", whose first cell must read the
# development of 52 x 13 on the default wheel: 8.42.
#
# usage: zapfel_atspi_e2e.sh PROGRAM
set -uo pipefail

program=${1:?usage: zapfel_atspi_e2e.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, which holds the pyatspi package (not another Python first on the PATH).
python=/usr/bin/python3

# Inside a session bus of our own: the accessibility bus is started on demand.
if [[ -z ${ZAPFEL_IN_SESSION_BUS:-} ]]; then
  for tool in Xvfb xdotool dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
  done
  "$python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: no python3-pyatspi (scripts/install-deps.sh)"; exit 1; }
  ZAPFEL_IN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

readonly title="Das Zapfelprogramm"
xvfb_pid=""
app_pid=""
workdir=$(mktemp -d) || { echo "FAIL: no temporary folder"; exit 1; }

fail() {
  echo "FAIL: $*"
  [[ -s $workdir/app.log ]] && cat "$workdir/app.log"
  exit 1
}
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  [[ -z ${KEEP:-} ]] && rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$here/../../scripts/own-xvfb.sh"
start_own_xvfb 1024x768 "$workdir/xvfb.log"
[[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$workdir
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
xdotool mousemove 2 2

"$program" >"$workdir/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 200); do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start"
  wid=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || fail "no window \"$title\" within 20 s"
eval "$(xdotool getwindowgeometry --shell "$wid")"
pointer_to() { xdotool mousemove "$((X + $1))" "$((Y + $2))" "${@:3}"; }

# Before any input the result table is there, its first cell empty.
"$python" "$here/atspi_read_cell.py" "$app_pid" Ergebnis 0 0 "" 20 || fail "no empty result table"

xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
pointer_to 128 220 click 1 type --delay 20 52  # the first chainring cell
pointer_to 68 252 click 1 type --delay 20 13   # the first sprocket cell
pointer_to 68 277 click 1                      # the next sprocket cell: recompute
"$python" "$here/atspi_read_cell.py" "$app_pid" Ergebnis 0 0 "8.42" 20 ||
  fail "the result table does not read 8.42 for 52 x 13"
"$python" "$here/atspi_read_cell.py" "$app_pid" Kettenblätter 0 0 "52" 5 ||
  fail "the chainring table does not read 52"
echo "PASS: a screen reader reads 8.42 in the result table"
