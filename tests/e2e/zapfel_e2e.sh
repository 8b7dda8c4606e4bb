#!/usr/bin/env bash
# End-to-end run of the real program under its own X server (Xvfb, no window
# manager): the window "Das Zapfelprogramm" appears centred at 515 x 520, shows
# "Jetzt geht's los", computes the gear table from tooth counts typed into the
# grids, shows a hint under the pointer, and Alt+E ends the program with status 0.
#
# usage: zapfel_e2e.sh PROGRAM OUTPUT_DIR
# The screenshots zapfel-start.png and zapfel-table.png are left in OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: zapfel_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: zapfel_e2e.sh PROGRAM OUTPUT_DIR}

readonly screen_w=1024 screen_h=768
readonly want_w=515 want_h=520
readonly title="Das Zapfelprogramm"

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_tools Xvfb xdotool import convert
e2e_setup "$program" "$outdir"
start_x_server "${screen_w}x${screen_h}"

# --- start the program with the pointer off its window
started=$(date +%s%N)
start_program
await_window "$title"
echo "window $wid shown after $((($(date +%s%N) - started) / 1000000)) ms"
[[ $win_width == "$want_w" && $win_height == "$want_h" ]] ||
  fail "window is ${win_width}x${win_height}, expected ${want_w}x${want_h}"
[[ $win_x == $(((screen_w - want_w) / 2)) && $win_y == $(((screen_h - want_h) / 2)) ]] ||
  fail "window at $win_x,$win_y is not centred"

# Checks on a screenshot; each prints what is wrong and fails. The regions are
# those of e2e_common.sh.
# shellcheck disable=SC2086
start_ok() {
  (($(colours "$1" $want_w $want_h 0 0) > 50)) || { echo "the window is blank"; return 1; }
  shows_text "$1" "the status bar" $status_text &&
    is_empty "$1" "result cell 52/12" $cell_52_12 &&
    is_empty "$1" "chainring step cell" $step_52_39 &&
    is_empty "$1" "total range cell" $total_range
}
# shellcheck disable=SC2086
table_ok() {
  shows_text "$1" "result cell 52/12" $cell_52_12 &&
    shows_text "$1" "result cell 39/16" $cell_39_16 &&
    shows_text "$1" "chainring step cell" $step_52_39 &&
    shows_text "$1" "sprocket step cell" $step_12_14 &&
    shows_text "$1" "total range cell" $total_range &&
    is_empty "$1" "result cell of the missing third chainring" $cell_none &&
    is_empty "$1" "result cell of the missing fourth sprocket" $cell_row4
}
# shellcheck disable=SC2086
hint_ok() {
  shows_text "$1" "the status bar over the cyclist" $status_text || return 1
  differs "$start_png" "$1" $status_text || { echo "the status bar still shows the start text"; return 1; }
}
# shellcheck disable=SC2086
no_hint_ok() { is_empty "$1" "the status bar over a picture without hint" $status_text; }

# --- the window as it starts: "Jetzt geht's los", empty tables
start_png="$outdir/zapfel-start.png"
shoot_until "$start_png" start_ok
echo "screenshot: $start_png"

# --- type tooth counts and recompute
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
# A press on the current chainring cell opens its editor; a press on another
# cell makes it current and recomputes.
pointer_to 128 220 click 1 type --delay 20 52
pointer_to 192 220 click 1 type --delay 20 39
# Sprockets: every Down moves the current cell and recomputes.
pointer_to 68 252 click 1 type --delay 20 12
xdotool key Down type --delay 20 14
xdotool key Down type --delay 20 16
xdotool key Down
xdotool mousemove 2 2
table_png="$outdir/zapfel-table.png"
shoot_until "$table_png" table_ok
echo "screenshot: $table_png"

# --- the hint line follows the pointer
pointer_to 470 330  # Image1, the cyclist
shoot_until "$workdir/hint.png" hint_ok
pointer_to 296 144  # Image3: no hint, the line is cleared
shoot_until "$workdir/nohint.png" no_hint_ok

# --- Alt+E ends the program with status 0
quit_by_alt_e "$wid"

echo "PASS: window shown, table computed, hint line, Alt+E ended the program with status 0"
