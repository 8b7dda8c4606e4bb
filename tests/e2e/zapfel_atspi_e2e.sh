#!/usr/bin/env bash
# The real program as a screen reader meets it: under its own X server and a
# session bus with the accessibility bus (at-spi2-core), with Qt's
# accessibility switched on. A chainring and a sprocket are typed into the
# grids with xdotool; then the accessible tree is walked through AT-SPI
# (pyatspi) to the result table "Ergebnis", whose first cell must read the
# development of 52 x 13 on the default wheel: 8.42; the path label "Datei"
# and the tyre list "Reifengröße" must read what they show.
#
# usage: zapfel_atspi_e2e.sh PROGRAM
set -uo pipefail

program=${1:?usage: zapfel_atspi_e2e.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, which holds the pyatspi package (not another Python first on the PATH).
python=/usr/bin/python3

# shellcheck source=tests/e2e/e2e_common.sh
source "$here/e2e_common.sh"

# Inside a session bus of our own: the accessibility bus is started on demand.
if [[ -z ${ZAPFEL_IN_SESSION_BUS:-} ]]; then
  need_tools Xvfb xdotool dbus-run-session "$python"
  "$python" -c 'import pyatspi' 2>/dev/null || fail "no python3-pyatspi (scripts/install-deps.sh installs it)"
  in_own_session_bus "$0" "$@"
  exit
fi

readonly title="Das Zapfelprogramm"
e2e_setup "$program"
start_x_server 1024x768
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
start_program
await_window "$title"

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
# The path and the tyre list are read by their labels, with what they show.
"$python" "$here/atspi_read_text.py" "$app_pid" label Datei "(keine)" 5 ||
  fail "the path is not the label \"Datei\" reading (keine)"
"$python" "$here/atspi_read_text.py" "$app_pid" "combo box" Reifengröße "(---)" 5 ||
  fail "the tyre list is not \"Reifengröße\" reading (---)"
echo "PASS: a screen reader reads 8.42 in the result table, the path and the tyre list by their labels"
