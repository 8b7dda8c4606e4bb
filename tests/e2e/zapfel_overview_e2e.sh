#!/usr/bin/env bash
# End-to-end run of the gear overview under its own X server: the program
# starts with a data set file, Ctrl+G in the main window opens the window
# "Zapfel - Gangübersicht" with the chart drawn in it, Escape closes it again,
# and Alt+E ends the program with status 0. Once at scale factor 1 and once at
# 2, where the overview is drawn at twice the pixels.
#
# usage: zapfel_overview_e2e.sh PROGRAM OUTPUT_DIR
# The screenshots zapfel-overview-1.png and zapfel-overview-2.png are left in
# OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: zapfel_overview_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: zapfel_overview_e2e.sh PROGRAM OUTPUT_DIR}
readonly main_title="Das Zapfelprogramm - tour.zpf"
readonly overview_title="Zapfel - Gangübersicht"

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_tools Xvfb xdotool import convert
e2e_setup "$program" "$outdir"
start_x_server 2400x1800

# Three chainrings, seven sprockets.
printf '%s\r\n' Tour 335 90 3 48 38 28 7 12 14 16 18 21 24 28 >"$workdir/tour.zpf"

# A drawn overview: many colours (text, marks, the set-up's colour), not a
# blank or half-painted window.
overview_ok() {
  local n
  n=$(colours "$1" "$win_width" "$win_height" 0 0)
  ((n > 60)) || { echo "the overview shows only $n colours"; return 1; }
}

# gone TITLE: true once no visible window has that title.
gone() {
  local _
  for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]] && return 0
    sleep 0.1
  done
  return 1
}

check_factor() {
  local factor=$1 png="$outdir/zapfel-overview-$1.png" main_wid main_width
  QT_SCALE_FACTOR=$factor start_program tour.zpf
  await_window "$main_title" "factor $factor"
  main_wid=$wid main_width=$win_width
  xdotool windowfocus --sync "$main_wid" key --clearmodifiers ctrl+g ||
    fail "cannot press Ctrl+G"
  await_window "$overview_title" "after Ctrl+G at factor $factor"
  ((win_width > main_width)) ||
    fail "at factor $factor the overview is ${win_width} pixels wide, narrower than the main window"
  shoot_until "$png" overview_ok
  echo "factor $factor: overview ${win_width}x${win_height}; screenshot $png"
  # Escape closes it; the program goes on.
  xdotool windowfocus --sync "$wid" key --clearmodifiers Escape || fail "cannot press Escape"
  gone "$overview_title" || fail "the overview is still shown after Escape"
  check_running "after the overview closed"
  quit_by_alt_e "$main_wid"
}

check_factor 1
check_factor 2
echo "PASS: Ctrl+G opens the drawn overview at factors 1 and 2, Escape closes it, Alt+E ends the program"
