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

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_accessibility

readonly title="Das Zapfelprogramm"
readonly window="^$title\$"
e2e_setup "$program"
start_x_server 1024x768
accessible_session
start_program
await_window "$title"

# Before any input the result table is there, its first cell empty.
probe cell "$window" Ergebnis 0 0 "" 20

xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
pointer_to 128 220 click 1 type --delay 20 52  # the first chainring cell
pointer_to 68 252 click 1 type --delay 20 13   # the first sprocket cell
pointer_to 68 277 click 1                      # the next sprocket cell: recompute
# The development of 52 x 13, and the chainring typed.
probe cell "$window" Ergebnis 0 0 "8.42" 20
probe cell "$window" Kettenblätter 0 0 "52" 5
# The path and the tyre list are read by their labels, with what they show.
probe text-of "$window" label Datei "(keine)" 5
probe text-of "$window" "combo box" Reifengröße "(---)" 5
echo "PASS: a screen reader reads 8.42 in the result table, the path and the tyre list by their labels"
