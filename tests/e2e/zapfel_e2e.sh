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
readonly win_w=515 win_h=520
readonly title="Das Zapfelprogramm"

xvfb_pid=""
app_pid=""
workdir=""

fail() {
  echo "FAIL: $*"
  if [[ -n $workdir && -s $workdir/app.log ]]; then
    echo "--- program output"
    cat "$workdir/app.log"
  fi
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

# --- an X server of our own on a free display number
source "$(dirname "$0")/../../scripts/own-xvfb.sh"
start_own_xvfb "${screen_w}x${screen_h}" "$workdir/xvfb.log"
[[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
echo "Xvfb on $DISPLAY (pid $xvfb_pid)"

# Screenshot of the window's area of the screen into $1.
shoot() {
  import -window root "$workdir/root.png" &&
    convert "$workdir/root.png" -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage "$1"
}
# Number of distinct colours in the rectangle W H X Y (window pixels) of picture $1.
colours() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -format %k info:
}
# True when the rectangles W H X Y of pictures $1 and $2 differ.
differs() {
  local a b
  a=$(convert "$1" -crop "$3x$4+$5+$6" +repage rgb:- | md5sum)
  b=$(convert "$2" -crop "$3x$4+$5+$6" +repage rgb:- | md5sum)
  [[ $a != "$b" ]]
}
# Moves the pointer to window pixel X Y, then runs further xdotool commands.
pointer_to() { xdotool mousemove "$((win_x + $1))" "$((win_y + $2))" "${@:3}"; }

# --- start the program with the pointer off its window
xdotool mousemove 2 2
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$workdir
started=$(date +%s%N)
"$program" >"$workdir/app.log" 2>&1 &
app_pid=$!

wid=""
for _ in $(seq 200); do  # 20 s
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; fail "the program ended at start with status $?"; }
  wid=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || fail "no window \"$title\" within 20 s"
echo "window $wid shown after $((($(date +%s%N) - started) / 1000000)) ms"

geometry=$(xdotool getwindowgeometry --shell "$wid") || fail "no geometry of window $wid"
eval "$geometry"  # X Y WIDTH HEIGHT
win_x=$X win_y=$Y
[[ $WIDTH == "$win_w" && $HEIGHT == "$win_h" ]] ||
  fail "window is ${WIDTH}x${HEIGHT}, expected ${win_w}x${win_h}"
[[ $win_x == $(((screen_w - win_w) / 2)) && $win_y == $(((screen_h - win_h) / 2)) ]] ||
  fail "window at $win_x,$win_y is not centred"

# Regions in window pixels: W H X Y.
readonly status_text="300 12 4 505"  # text area of the status bar
readonly cell_52_12="60 20 100 243"  # ErgebnisGitter (0, 0): chainring 52 with sprocket 12
readonly cell_39_16="60 20 165 293"  # ErgebnisGitter (1, 2): chainring 39 with sprocket 16
readonly cell_none="60 20 230 243"   # ErgebnisGitter (2, 0): no third chainring
readonly cell_row4="60 20 100 318"   # ErgebnisGitter (0, 3): no fourth sprocket
readonly step_52_39="60 20 132 475"  # StringGrid5 (0, 0): step 52 to 39
readonly step_12_14="50 20 372 255"  # StringGrid4 (0, 0): step 12 to 14
readonly total_range="50 20 372 475" # StringGrid7 (0, 0)

# Checks on a screenshot; each prints what is wrong and fails.
shows_text() {  # PNG NAME REGION...
  local png=$1 name=$2
  shift 2
  (($(colours "$png" "$@") > 2)) || { echo "$name shows nothing"; return 1; }
}
is_empty() {  # PNG NAME REGION...
  local png=$1 name=$2
  shift 2
  (($(colours "$png" "$@") == 1)) || { echo "$name is not empty"; return 1; }
}
# shellcheck disable=SC2086
start_ok() {
  (($(colours "$1" $win_w $win_h 0 0) > 50)) || { echo "the window is blank"; return 1; }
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

# Takes screenshots into PNG until CHECK PNG passes (the program paints in
# its own time), at most 10 s.
shoot_until() {  # PNG CHECK
  local why
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; fail "the program ended with status $? ($2)"; }
    shoot "$1" || fail "screenshot failed"
    why=$("$2" "$1") && return 0
    sleep 0.2
  done
  fail "$why ($1)"
}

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
xdotool windowfocus --sync "$wid" key --clearmodifiers alt+e
for _ in $(seq 100); do  # 10 s
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the program is still running 10 s after Alt+E"
fi
wait "$app_pid"
status=$?
app_pid=""
((status == 0)) || fail "the program ended with status $status"

echo "PASS: window shown, table computed, hint line, Alt+E ended the program with status 0"
