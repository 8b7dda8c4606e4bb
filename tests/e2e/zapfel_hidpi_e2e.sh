#!/usr/bin/env bash
# The real program on a scaled screen (Xvfb, the factor set by the environment
# as some desktops do with QT_SCREEN_SCALE_FACTORS): the window keeps its
# layout in logical pixels and is drawn at the screen's device pixels, so at
# factor 2 it is 1030 x 1040 and at 1.5 it is 773 x 780 device pixels. Its
# one-pixel bevel lines are whole device pixels: two at factor 2, one or two
# at 1.5, never a blur. A factor reported by the desktop as Xft.dpi is followed
# the same way.
#
# usage: zapfel_hidpi_e2e.sh PROGRAM OUTPUT_DIR
# The screenshots zapfel-scale-2.png and zapfel-scale-1.5.png are left in OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: zapfel_hidpi_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: zapfel_hidpi_e2e.sh PROGRAM OUTPUT_DIR}
readonly title="Das Zapfelprogramm"

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_tools Xvfb xdotool import convert
e2e_setup "$program" "$outdir"
start_x_server 1600x1200

# The colours down one device-pixel column X from Y, N pixels, as "count colour" runs.
runs() {  # PNG X Y N
  convert "$1" -crop "1x$4+$2+$3" +repage txt:- | tail -n +2 | awk '{print $3}' | uniq -c |
    awk '{printf "%s %s;", $1, $2}'
}

# The runs across the top edge of the "Datei" frame (logical y 8 and 9: dark,
# then light) at logical x 200, in the window's picture $1 at $factor.
edge_runs() {
  runs "$1" "$(awk "BEGIN{print int(200*$factor)}")" \
    "$(awk "BEGIN{print int(6*$factor)}")" "$(awk "BEGIN{print int(6*$factor)}")"
}
# Passes when the edge holds $want_runs; else prints what it holds.
edge_ok() {
  local got
  got=$(edge_runs "$1")
  [[ $got == *"$want_runs"* ]] ||
    { echo "at factor $factor the frame's edge is \"$got\", expected \"$want_runs\" in it"; return 1; }
}

# factor, expected width and height, and the runs across the frame's edge.
check_factor() {
  local factor=$1 want_w=$2 want_h=$3 want_runs=$4
  local png="$outdir/zapfel-scale-$1${from_xft:+-xft}.png"
  if [[ ${from_xft:-} == 1 ]]; then
    start_program
  else
    QT_SCREEN_SCALE_FACTORS=$factor start_program
  fi
  await_window "$title" "factor $factor"
  [[ $win_width == "$want_w" && $win_height == "$want_h" ]] ||
    fail "at factor $factor the window is ${win_width}x${win_height}, expected ${want_w}x${want_h}"
  shoot_until "$png" edge_ok
  echo "factor $factor: ${win_width}x${win_height}, frame edge $(edge_runs "$png"); screenshot $png"
  stop_program
}

# Dark #9F9F9F and light #FFFFFF, as the Fusion palette of the window gives them.
check_factor 2 1030 1040 "2 #9F9F9F;2 #FFFFFF;"
check_factor 1.5 773 780 "2 #9F9F9F;1 #FFFFFF;"
# A desktop on X11 reports its scale as the X resource Xft.dpi (192 for
# twice 96): the program follows it without any setting of its own.
need_tools xprop
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192
" || fail "cannot set Xft.dpi"
from_xft=1 check_factor 2 1030 1040 "2 #9F9F9F;2 #FFFFFF;"
echo "PASS: the window is drawn at factors 2 and 1.5 with whole-pixel lines, and follows Xft.dpi"
