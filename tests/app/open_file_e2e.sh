#!/usr/bin/env bash
# A data set named on the command line, under an X server of our own (Xvfb,
# no window manager):
#   zapfel tour.zpf    the window's title names the file and the table is
#                      computed from its tooth counts;
#   zapfel fehlt.zpf   the error box (title "zapfel") comes up over the
#                      window; once it is closed the window is still usable
#                      and Alt+E ends the program with status 0.
#
# usage: open_file_e2e.sh PROGRAM OUTPUT_DIR
# The screenshot zapfel-open-file.png is left in OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: open_file_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: open_file_e2e.sh PROGRAM OUTPUT_DIR}

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/../e2e/e2e_common.sh"
need_tools Xvfb xdotool import convert
e2e_setup "$program" "$outdir"
start_x_server 1024x768

# Result cells 52/12 and 39/16 show a number, the missing third chainring's none.
# shellcheck disable=SC2086
table_ok() {
  local why
  why=$(shows_text "$1" "result cell 52/12" $cell_52_12 &&
    shows_text "$1" "result cell 39/16" $cell_39_16 &&
    is_empty "$1" "result cell of the missing third chainring" $cell_none) ||
    { echo "the table of tour.zpf is not shown: $why"; return 1; }
}

# --- a data set on the command line: title and table
printf 'Sommerrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n3\r\n12\r\n14\r\n16\r\n' >"$workdir/tour.zpf"
start_program tour.zpf
await_window "Das Zapfelprogramm - tour.zpf"
shot="$outdir/zapfel-open-file.png"
shoot_until "$shot" table_ok
echo "screenshot: $shot"
stop_program

# --- a missing file: the error box, then the window goes on
start_program fehlt.zpf
await_window "Das Zapfelprogramm" "for a missing file"
main=$wid
await_window "zapfel" "the error box for a missing file"
box=$wid
import -window root "$workdir/box.png"
xdotool windowfocus --sync "$box" key Return || fail "cannot close the error box"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^zapfel$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^zapfel$' >/dev/null 2>&1 && fail "the error box stays open"
[[ $(xdotool getwindowname "$main") == "Das Zapfelprogramm" ]] ||
  fail "the title became \"$(xdotool getwindowname "$main")\" after a failed load"
quit_by_alt_e "$main"

echo "PASS: a data set named on the command line is loaded; a missing one shows the error box"
