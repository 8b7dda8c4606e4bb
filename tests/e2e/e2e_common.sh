# shellcheck shell=bash
# Sourced by the end-to-end tests that run the real program under an X server
# of their own (Xvfb, no window manager) and drive it with xdotool. A test
# script sources it, then calls, in this order:
#
#   need_tools TOOL...       fails unless every TOOL is on the PATH
#   e2e_setup PROGRAM [DIR]  checks PROGRAM, creates DIR (the screenshots'
#                            folder), makes the work folder and sets the traps
#   start_x_server WxH       an X server of that size (scripts/own-xvfb.sh)
#   start_program [ARG...]   the program in the work folder, pointer off it
#   await_window TITLE [WHY] waits for the window, sets wid and its geometry
#
# and drives and checks the program with pointer_to, shoot, shoot_until,
# colours, shows_text, is_empty, differs, check_running, stop_program and
# quit_by_alt_e, on the window's regions named below (status_text, cell_52_12,
# ...). On any failure fail prints "FAIL: ..." with the program's output and
# ends the script with status 1; on exit the program and the X server are
# stopped and the work folder is removed (kept when KEEP is set).
#
# Globals: program and outdir (set by e2e_setup), workdir, xvfb_pid, app_pid,
# wid and the window's geometry win_x, win_y, win_width, win_height in screen
# pixels.

# shellcheck source=scripts/own-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own-xvfb.sh"

workdir=""
xvfb_pid=""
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

# in_own_session_bus SCRIPT [ARG...]: runs SCRIPT again (with
# ZAPFEL_IN_SESSION_BUS set) inside a D-Bus session bus of its own, whose
# services keep their sockets and settings in a folder of its own: the
# accessibility bus would otherwise share ~/.cache/at-spi/bus with every
# other test's and take it away when it ends, and it records a screen
# reader's start in the user's desktop settings (dconf). The folder is
# removed afterwards, and the script's status is returned.
in_own_session_bus() {
  local runtime status
  runtime=$(mktemp -d) || fail "no temporary folder"
  mkdir -p "$runtime/config" "$runtime/cache" || fail "no temporary folder"
  HOME=$runtime XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config \
    XDG_CACHE_HOME=$runtime/cache ZAPFEL_IN_SESSION_BUS=1 dbus-run-session -- bash "$@"
  status=$?
  rm -rf "$runtime"
  return "$status"
}

# stop_program: ends the program if it still runs; app_pid is cleared.
stop_program() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  app_pid=""
}

# Run on exit: the program, then the X server, then the work folder.
e2e_cleanup() {
  stop_program
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  [[ -n $workdir && -z ${KEEP:-} ]] && rm -rf "$workdir"
}

# e2e_setup PROGRAM [OUTPUT_DIR]: sets the traps, checks that PROGRAM can be
# run (program becomes its absolute path, as the program is started in the work
# folder), creates OUTPUT_DIR (outdir) and the temporary work folder (workdir).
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
}

# start_x_server WIDTHxHEIGHT: Xvfb on the first free display from :91 to :99
# (DISPLAY is exported), with the program's platform set to it.
start_x_server() {
  start_own_xvfb "$1" "$workdir/xvfb.log"
  [[ -n $xvfb_pid ]] || fail "no X server could be started on :91 to :99"
  echo "Xvfb on $DISPLAY (pid $xvfb_pid)"
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$workdir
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
