# shellcheck shell=bash
# Sourced by the end-to-end tests that run the real program under an X server
# of their own (Xvfb, no window manager) and drive it with xdotool. A test
# script sources it, then calls, in this order:
#
#   need_tools TOOL...       fails unless every TOOL is on the PATH (or
#   need_accessibility [TOOL...], for the tests on the accessibility bus)
#   e2e_setup PROGRAM [DIR]  checks PROGRAM, creates DIR (the screenshots'
#                            folder), makes the work folder with the runtime
#                            folder in it and sets the traps
#   start_x_server WxH       an X server of that size (scripts/own-xvfb.sh)
#   [accessible_session [HOME]]  a session bus of the test's own with the
#                            accessibility bus, a screen reader's view
#   start_program [ARG...]   the program in the work folder, pointer off it
#   await_window TITLE [WHY] waits for the window, sets wid and its geometry
#
# and drives and checks the program with keys, type_text, to_window,
# pointer_to, shoot, shoot_until, colours, shows_text, is_empty, differs,
# png_written, chart_shows_setups, check_running, stop_program and
# quit_by_alt_e, on the window's regions named below (status_text, cell_52_12,
# ...), and through the accessibility bus with probe. On any failure fail
# prints "FAIL: ..." with the program's output and ends the script with status
# 1; on exit the program, the session bus and the X server are stopped and the
# work folder is removed (kept when KEEP is set).
#
# Globals: program and outdir (set by e2e_setup), workdir, xvfb_pid, bus_pid,
# app_pid, wid and the window's geometry win_x, win_y, win_width, win_height in
# screen pixels; python and e2e_dir (this folder) for the helper scripts here.

# shellcheck source=scripts/own-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own-xvfb.sh"

# Debian's Python, which holds pyatspi and Orca (not another Python first on
# the PATH).
python=/usr/bin/python3
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly e2e_dir

workdir=""
xvfb_pid=""
bus_pid=""
app_pid=""
wid=""
win_x=0 win_y=0 win_width=0 win_height=0

# fail MESSAGE...: prints the failure and what the program wrote, then exits 1.
fail() {
  echo "FAIL: $*"
  if [[ -n $workdir && -s $workdir/app.log ]]; then
    echo "--- program output"
    cat "$workdir/app.log"
  fi
  exit 1
}

# need_tools TOOL...: fails naming the first TOOL that is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
}

# need_accessibility [TOOL...]: fails unless what a test on the accessibility
# bus needs is installed: an X server, xdotool, the session bus, Debian's
# Python with pyatspi, and each TOOL.
# shellcheck disable=SC2120  # mostly called without arguments
need_accessibility() {
  need_tools Xvfb xdotool dbus-daemon "$python" "$@"
  "$python" -c 'import pyatspi' 2>/dev/null || fail "no python3-pyatspi (scripts/install-deps.sh installs it)"
}

# start_session_bus: a D-Bus session bus of the test's own, its socket in the
# runtime folder (DBUS_SESSION_BUS_ADDRESS is exported, bus_pid set); stopped on
# exit. The services it starts on demand (the accessibility bus, dconf, the
# desktop portal) take the environment of this moment: HOME, DISPLAY and the
# rest are set first.
start_session_bus() {
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  bus_pid=$(dbus-daemon --session --fork --print-pid --address="$DBUS_SESSION_BUS_ADDRESS") ||
    fail "no D-Bus session bus"
}

# stop_session_bus: ends the session bus; what it started ends with it and
# writes what it keeps.
stop_session_bus() {
  [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null
  bus_pid=""
}

# accessible_session [HOME]: the session as a screen reader meets the program,
# after start_x_server: HOME (the work folder unless given) with the user's
# folders in it (XDG_CONFIG_HOME and the like unset), and a session bus of the
# test's own, which starts the accessibility bus on demand. So the
# accessibility bus and the desktop settings (dconf, where a screen reader's
# start is recorded) are the test's own, not shared with the user's or another
# test's and not taken away by them. Qt's and GTK's accessibility are on from
# the start.
# shellcheck disable=SC2120  # mostly called without arguments
accessible_session() {
  export HOME=${1:-$workdir}
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
  start_session_bus
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}

# probe COMMAND ARG...: atspi_dialog.py COMMAND ARG... (waits for a window, a
# text, a table cell ... on the accessibility bus); fails with its report.
probe() {
  local out
  out=$("$python" "$e2e_dir/atspi_dialog.py" "$@" 2>&1) || fail "$out"
}

# stop_program: ends the program if it still runs; app_pid is cleared.
stop_program() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  app_pid=""
}

# Run on exit: the program, the session bus, the X server, the work folder.
e2e_cleanup() {
  stop_program
  stop_session_bus
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  [[ -n $workdir && -z ${KEEP:-} ]] && rm -rf "$workdir"
}

# e2e_setup PROGRAM [OUTPUT_DIR]: sets the traps, checks that PROGRAM can be
# run (program becomes its absolute path, as the program is started in the work
# folder), creates OUTPUT_DIR (outdir) and the temporary work folder (workdir)
# with the runtime folder in it, XDG_RUNTIME_DIR: private, as Qt and D-Bus
# want it, even where the work folder is opened to others.
e2e_setup() {
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  [[ -x $1 ]] || fail "no program at $1"
  program=$(realpath "$1") || fail "no program at $1"
  if [[ -n ${2:-} ]]; then
    outdir=$2
    mkdir -p "$outdir" || fail "cannot create $outdir"
  fi
  workdir=$(mktemp -d) || fail "no temporary folder"
  mkdir -m 700 "$workdir/run" || fail "no runtime folder"
  export XDG_RUNTIME_DIR=$workdir/run
}

# start_x_server WIDTHxHEIGHT: Xvfb on the first free display from :91 to :99
# (DISPLAY is exported), with the program's platform set to it.
start_x_server() {
  start_own_xvfb "$1" "$workdir/xvfb.log"
  [[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
  echo "Xvfb on $DISPLAY (pid $xvfb_pid)"
  export QT_QPA_PLATFORM=xcb
}

# start_program [ARG...]: moves the pointer off the window to come and starts
# the program with ARGs in the work folder, its output into app.log; sets app_pid.
# Variables set before the call (VAR=value start_program) reach the program.
# shellcheck disable=SC2120  # often called without arguments
start_program() {
  xdotool mousemove 2 2
  (cd "$workdir" && exec "$program" "$@") >"$workdir/app.log" 2>&1 &
  app_pid=$!
}

# check_running [WHEN] [WHY]: fails once the program has ended, with "the
# program ended WHEN with status N (WHY)".
check_running() {
  kill -0 "$app_pid" 2>/dev/null && return 0
  local status
  wait "$app_pid"
  status=$?
  app_pid=""
  fail "the program ended${1:+ $1} with status $status${2:+ ($2)}"
}

# The titles of the visible windows, for a failure message.
visible_titles() {
  local w titles=()
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    titles+=("\"$(xdotool getwindowname "$w" 2>/dev/null)\"")
  done
  local IFS=,
  echo "${titles[*]:-none}"
}

# await_window TITLE [WHY]: waits up to 20 s for a visible window whose whole
# title is TITLE (taken literally) and reads its geometry: wid, win_x, win_y,
# win_width, win_height. Fails when the program ends or no such window
# comes; WHY is added to the message.
await_window() {
  local wanted=$1 why=${2:+ ($2)} pattern
  # shellcheck disable=SC2001  # every character special to a regular expression
  pattern=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$wanted")
  wid=""
  for _ in $(seq 200); do
    check_running "at start" "${2:-}"
    wid=$(xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || fail "no window \"$wanted\" within 20 s$why (visible: $(visible_titles))"
  # shellcheck disable=SC2034  # SCREEN and WINDOW come with the geometry, unused
  local geometry X Y WIDTH HEIGHT SCREEN WINDOW
  geometry=$(xdotool getwindowgeometry --shell "$wid") || fail "no geometry of window $wid"
  eval "$geometry"
  win_x=$X win_y=$Y win_width=$WIDTH win_height=$HEIGHT
}

# pointer_to X Y [XDOTOOL-COMMAND...]: moves the pointer to window pixel X Y,
# then runs further xdotool commands (click 1, type ...).
pointer_to() { xdotool mousemove "$((win_x + $1))" "$((win_y + $2))" "${@:3}"; }

# keys KEY...: presses the keys (xdotool's names) in whichever window has the
# keyboard.
keys() { xdotool key --clearmodifiers --delay 60 "$@" || fail "xdotool key $*"; }

# type_text TEXT: types TEXT in whichever window has the keyboard.
type_text() { xdotool type --delay 30 "$1" || fail "xdotool type $1"; }

# to_window TITLE KEY...: waits up to 10 s for the visible window of that
# whole title and presses the keys in it. There is no window manager: the
# keyboard goes where it is given, and nowhere when a dialog closes, so the
# window is given it first.
to_window() {
  local title=$1 target
  shift
  for _ in $(seq 100); do
    target=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n1)
    [[ -n $target ]] && break
    check_running "waiting for \"$title\""
    sleep 0.1
  done
  [[ -n $target ]] || fail "no window \"$title\" for the keys $* (visible: $(visible_titles))"
  xdotool windowfocus --sync "$target" || fail "cannot focus \"$title\""
  keys "$@"
}

# png_written FILE: true once FILE, which the program writes in its own time,
# begins as a PNG picture does (waits up to 10 s for it).
png_written() {
  for _ in $(seq 50); do
    [[ -s $1 ]] && break
    sleep 0.2
  done
  head -c 8 "$1" 2>/dev/null | cmp -s - <(printf '\x89PNG\r\n\x1a\n')
}

# The colours the chart draws its set-ups in, the main window's first, then
# the compared ones in their order (#rrggbb without the #).
# shellcheck disable=SC2034
readonly setup_colours=(1f4e9e b34700 1e7a35 8a2b8f)

# chart_shows_setups PNG N: true when the chart picture PNG is drawn and holds
# pixels of the colours of the first N set-ups (their marks, row labels and
# legend entries); else prints what it lacks.
chart_shows_setups() {
  local png=$1 n=$2 histogram k
  histogram=$(convert "$png" -format %c histogram:info:- 2>/dev/null) || {
    echo "$png is no picture"
    return 1
  }
  (($(wc -l <<<"$histogram") > 20)) || {
    echo "$png is blank: $(wc -l <<<"$histogram") colours"
    return 1
  }
  for ((k = 0; k < n; ++k)); do
    grep -qi "#${setup_colours[k]}\b" <<<"$histogram" || {
      echo "$png has nothing in the colour of set-up $((k + 1)), #${setup_colours[k]}"
      return 1
    }
  done
}

# shoot PNG: a screenshot of the window's area of the screen into PNG.
shoot() {
  import -window root "$workdir/root.png" &&
    convert "$workdir/root.png" -crop "${win_width}x${win_height}+${win_x}+${win_y}" +repage "$1"
}

# shoot_until PNG CHECK: takes screenshots into PNG until CHECK PNG succeeds
# (the program paints in its own time), at most 10 s. CHECK prints what is
# wrong when it fails; the last such message is the failure's.
shoot_until() {
  local why=""
  for _ in $(seq 50); do
    check_running "" "$2"
    shoot "$1" || fail "screenshot failed"
    why=$("$2" "$1") && return 0
    sleep 0.2
  done
  fail "$why ($1)"
}

# Rectangles are given as W H X Y in window pixels.

# colours PNG W H X Y: the number of distinct colours in the rectangle.
colours() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -format %k info:
}
# differs PNG1 PNG2 W H X Y: true when the rectangle differs between the pictures.
differs() {
  local a b
  a=$(convert "$1" -crop "$3x$4+$5+$6" +repage rgb:- | md5sum)
  b=$(convert "$2" -crop "$3x$4+$5+$6" +repage rgb:- | md5sum)
  [[ $a != "$b" ]]
}
# shows_text PNG NAME W H X Y: true when the rectangle holds more than text
# colour and background; else prints that NAME shows nothing.
shows_text() {
  local png=$1 name=$2
  shift 2
  (($(colours "$png" "$@") > 2)) || { echo "$name shows nothing"; return 1; }
}
# is_empty PNG NAME W H X Y: true when the rectangle is of one colour; else
# prints that NAME is not empty.
is_empty() {
  local png=$1 name=$2
  shift 2
  (($(colours "$png" "$@") == 1)) || { echo "$name is not empty"; return 1; }
}

# Regions of the window at its plain size (515 x 520), W H X Y, for the
# scripts' checks.
# shellcheck disable=SC2034
{
  readonly status_text="300 12 4 505"  # text area of the status bar
  readonly cell_52_12="60 20 100 243"  # ErgebnisGitter (0, 0): chainring 52 with sprocket 12
  readonly cell_39_16="60 20 165 293"  # ErgebnisGitter (1, 2): chainring 39 with sprocket 16
  readonly cell_none="60 20 230 243"   # ErgebnisGitter (2, 0): no third chainring
  readonly cell_row4="60 20 100 318"   # ErgebnisGitter (0, 3): no fourth sprocket
  readonly step_52_39="60 20 132 475"  # StringGrid5 (0, 0): step 52 to 39
  readonly step_12_14="50 20 372 255"  # StringGrid4 (0, 0): step 12 to 14
  readonly total_range="50 20 372 475" # StringGrid7 (0, 0)
}

# quit_by_alt_e WINDOW: presses Alt+E in WINDOW; the program must end within
# 10 s with status 0.
quit_by_alt_e() {
  xdotool windowfocus --sync "$1" key --clearmodifiers alt+e
  expect_clean_exit
}

# expect_clean_exit: the program (app_pid) must end within 10 s of Alt+E with
# status 0.
expect_clean_exit() {
  local status
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program is still running 10 s after Alt+E"
  wait "$app_pid"
  status=$?
  app_pid=""
  ((status == 0)) || fail "the program ended with status $status"
}
