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
program=$(realpath "$program")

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

stop_program() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  app_pid=""
}

cleanup() {
  stop_program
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
start_own_xvfb 1024x768 "$workdir/xvfb.log"
[[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
echo "Xvfb on $DISPLAY (pid $xvfb_pid)"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$workdir

# Starts the program in the work folder with the arguments given.
start() {
  xdotool mousemove 2 2
  (cd "$workdir" && exec "$program" "$@") >"$workdir/app.log" 2>&1 &
  app_pid=$!
}

# Waits up to 20 s for a visible window whose whole title is $1; prints its id.
window_named() {
  local wid
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || return 1
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [[ -n $wid ]] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

# Number of distinct colours in the rectangle W H X Y of the window in $1.
colours() {
  convert "$1" -crop "$2x$3+$(($4 + win_x))+$(($5 + win_y))" +repage -format %k info:
}

# --- a data set on the command line: title and table
printf 'Sommerrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n3\r\n12\r\n14\r\n16\r\n' >"$workdir/tour.zpf"
start tour.zpf
wid=$(window_named "Das Zapfelprogramm - tour\\.zpf") ||
  fail "no window \"Das Zapfelprogramm - tour.zpf\" within 20 s (title: $(xdotool search --onlyvisible --name Zapfel getwindowname 2>/dev/null))"
eval "$(xdotool getwindowgeometry --shell "$wid")"
win_x=$X win_y=$Y
shot="$outdir/zapfel-open-file.png"
table_ok=""
for _ in $(seq 50); do  # the program paints in its own time
  import -window root "$shot" || fail "screenshot failed"
  # Result cells 52/12 and 39/16 show a number, the missing third chainring's none.
  if (($(colours "$shot" 60 20 100 243) > 2 && $(colours "$shot" 60 20 165 293) > 2)) &&
    (($(colours "$shot" 60 20 230 243) == 1)); then
    table_ok=1
    break
  fi
  sleep 0.2
done
[[ -n $table_ok ]] || fail "the table of tour.zpf is not shown ($shot)"
echo "screenshot: $shot"
stop_program

# --- a missing file: the error box, then the window goes on
start fehlt.zpf
main=$(window_named "Das Zapfelprogramm") || fail "no window \"Das Zapfelprogramm\" for a missing file"
box=$(window_named "zapfel") || fail "no error box \"zapfel\" for a missing file"
import -window root "$workdir/box.png"
xdotool windowfocus --sync "$box" key Return || fail "cannot close the error box"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^zapfel$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^zapfel$' >/dev/null 2>&1 && fail "the error box stays open"
[[ $(xdotool getwindowname "$main") == "Das Zapfelprogramm" ]] ||
  fail "the title became \"$(xdotool getwindowname "$main")\" after a failed load"
xdotool windowfocus --sync "$main" key --clearmodifiers alt+e
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running 10 s after Alt+E"
wait "$app_pid"
status=$?
app_pid=""
((status == 0)) || fail "the program ended with status $status"

echo "PASS: a data set named on the command line is loaded; a missing one shows the error box"
