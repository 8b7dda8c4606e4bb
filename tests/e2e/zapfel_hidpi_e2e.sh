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

xvfb_pid=""
app_pid=""
workdir=""

fail() {
  echo "FAIL: $*"
  [[ -n $workdir && -s $workdir/app.log ]] && cat "$workdir/app.log"
  exit 1
}
stop_app() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  app_pid=""
}
cleanup() {
  stop_app
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  [[ -n $workdir && -z ${KEEP:-} ]] && rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"
mkdir -p "$outdir" || fail "cannot create $outdir"
workdir=$(mktemp -d) || fail "no temporary folder"

source "$(dirname "$0")/../../scripts/own-xvfb.sh"
start_own_xvfb 1600x1200 "$workdir/xvfb.log"
[[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$workdir
xdotool mousemove 2 2

# The colours down one device-pixel column X from Y, N pixels, as "count colour" runs.
runs() {  # PNG X Y N
  convert "$1" -crop "1x$4+$2+$3" +repage txt:- | tail -n +2 | awk '{print $3}' | uniq -c |
    awk '{printf "%s %s;", $1, $2}'
}

# factor, expected width and height, and the runs across the top edge of the
# "Datei" frame (logical y 8 and 9: dark, then light) at logical x 200.
check_factor() {
  local factor=$1 want_w=$2 want_h=$3 want_runs=$4
  local png="$outdir/zapfel-scale-$1${from_xft:+-xft}.png"
  if [[ ${from_xft:-} == 1 ]]; then
    "$program" >"$workdir/app.log" 2>&1 &
  else
    QT_SCREEN_SCALE_FACTORS=$factor "$program" >"$workdir/app.log" 2>&1 &
  fi
  app_pid=$!
  local wid=""
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start (factor $factor)"
    wid=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || fail "no window at factor $factor within 20 s"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ $WIDTH == "$want_w" && $HEIGHT == "$want_h" ]] ||
    fail "at factor $factor the window is ${WIDTH}x${HEIGHT}, expected ${want_w}x${want_h}"
  local got=""
  for _ in $(seq 50); do
    import -window root "$workdir/root.png" &&
      convert "$workdir/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$png" ||
      fail "screenshot failed"
    got=$(runs "$png" "$(awk "BEGIN{print int(200*$factor)}")" \
      "$(awk "BEGIN{print int(6*$factor)}")" "$(awk "BEGIN{print int(6*$factor)}")")
    [[ $got == *"$want_runs"* ]] && break
    sleep 0.2
  done
  [[ $got == *"$want_runs"* ]] ||
    fail "at factor $factor the frame's edge is \"$got\", expected \"$want_runs\" in it ($png)"
  echo "factor $factor: ${WIDTH}x${HEIGHT}, frame edge $got; screenshot $png"
  stop_app
}

# Dark #9F9F9F and light #FFFFFF, as the Fusion palette of the window gives them.
check_factor 2 1030 1040 "2 #9F9F9F;2 #FFFFFF;"
check_factor 1.5 773 780 "2 #9F9F9F;1 #FFFFFF;"
# A desktop on X11 reports its scale as the X resource Xft.dpi (192 for
# twice 96): the program follows it without any setting of its own.
command -v xprop >/dev/null || fail "xprop is not installed (scripts/install-deps.sh installs it)"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192
" || fail "cannot set Xft.dpi"
from_xft=1 check_factor 2 1030 1040 "2 #9F9F9F;2 #FFFFFF;"
echo "PASS: the window is drawn at factors 2 and 1.5 with whole-pixel lines, and follows Xft.dpi"
