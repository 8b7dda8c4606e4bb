#!/usr/bin/env bash
# The real program on the desktop sessions that users run, each on an X server
# and a D-Bus session bus of its own, with a temporary HOME:
#
#   qt       Qt's own file dialog on a bare X server
#   gtk      GTK's file dialog, through Qt's GTK platform theme
#   portal   the XDG desktop portal's file dialog, shown by its GTK back end
#            in a process of its own
#   wayland  Wayland on weston (its X11 back end), Qt's own dialog and Qt's
#            own window decoration
#
# In each: the open dialog, started in a folder holding tour.zpf, TOUR.ZPF,
# Mixed.Zpf and notiz.txt, lists the three data sets and not the note, and
# opens tour.zpf; a save under "tour", typed without its extension, asks
# before replacing tour.zpf and, answered "Nein", leaves it as it was; a save
# under "neu" writes neu.zpf; with the desktops' dialogs (gtk, portal) the
# gear overview (Ctrl+G) exports its chart under "neu" as neu.png, and a
# second export under "neu" asks before replacing it and, answered "Nein",
# leaves it as it was; the export dialog offers PNG, SVG, PDF and CSV, and
# "neu" with "SVG-Grafik" chosen there writes neu.svg; "Vergleichen mit…"
# lists the three data sets and not the note and adds the one chosen; Alt+E
# ends the program with status 0. Then HOME holds nothing new but neu.zpf,
# neu.png and neu.svg (and what the desktop's own file dialog records on its
# own, named below). On Wayland the window's maximize button and a double
# click on its title bar leave the program running at its size, and keys
# still reach it; on X, the window states set by a window manager
# (maximized, full screen) do too. On Wayland the overview, a second window,
# is maximized by its button and back, made smaller and moved, with its chart
# drawn at each size; the main window's maximize button leaves the main
# window at its size meanwhile; closed by its button, the overview opens
# again with Ctrl+G. The dialogs and the question are found and
# read through the accessibility bus, as a screen reader finds them.
#
# usage: zapfel_sessions_e2e.sh SESSION PROGRAM [SCREENSHOT_DIR]
set -uo pipefail

session=${1:?usage: zapfel_sessions_e2e.sh qt|gtk|portal|wayland PROGRAM [DIR]}
shift

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

case $session in
  qt | gtk | portal | wayland) ;;
  *) fail "unknown session $session" ;;
esac

need_accessibility xprop import convert
# Qt's plug-in folder, where the platform themes and platforms are looked for.
qt_plugins=$(qtpaths6 --plugin-dir 2>/dev/null)
[[ -n $qt_plugins && -d $qt_plugins ]] || fail "no Qt plug-in folder from qtpaths6 (qt6-base-dev-tools)"
readonly qt_plugins
case $session in
  gtk) [[ -e $qt_plugins/platformthemes/libqgtk3.so ]] || fail "no qt6-gtk-platformtheme" ;;
  portal)
    [[ -e $qt_plugins/platformthemes/libqxdgdesktopportal.so ]] || fail "no qt6-xdgdesktopportal-platformtheme"
    [[ -x /usr/libexec/xdg-desktop-portal && -x /usr/libexec/xdg-desktop-portal-gtk ]] ||
      fail "no xdg-desktop-portal with its GTK back end"
    ;;
  wayland)
    need_tools weston
    [[ -e $qt_plugins/platforms/libqwayland-generic.so ]] || fail "no qt6-wayland"
    ;;
esac

e2e_setup "$@"
weston_pid=""
session_cleanup() {
  # The screen as the test leaves it, for a look after a failure.
  [[ -n ${outdir:-} && -n ${DISPLAY:-} ]] && import -window root "$outdir/session-$session-end.png" 2>/dev/null
  stop_program
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  # Then the session bus; the services it started (the portal, the
  # accessibility bus, dconf) end with it.
  e2e_cleanup
}
trap session_cleanup EXIT

# --- the temporary HOME and its data folder
home=$workdir/home
data=$home/Touren
mkdir -p "$data" || fail "no data folder"
printf 'Rennrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n2\r\n12\r\n14\r\n' >"$data/tour.zpf"
printf 'GROSS\r\n335\r\n90\r\n1\r\n44\r\n1\r\n16\r\n' >"$data/TOUR.ZPF"
printf 'Gemischt\r\n335\r\n90\r\n1\r\n42\r\n1\r\n18\r\n' >"$data/Mixed.Zpf"
echo "keine Zapfel-Datei" >"$data/notiz.txt"
cp "$data/tour.zpf" "$workdir/tour.zpf.before"
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY

# What HOME holds: every path, with size and time of change for files (a
# folder's time changes with what is put into it and says nothing more).
home_listing() {
  (cd "$home" && find . -mindepth 1 \( -type d -printf 'd %p\n' \) -o \( ! -type d -printf 'f %p %s %T@\n' \)) |
    sort
}
home_listing >"$workdir/home.before"

start_x_server 1024x768
[[ $session == portal ]] && export XDG_CURRENT_DESKTOP=GNOME
# HOME and a session bus of the test's own; what the bus starts on demand (the
# accessibility bus, the portal) sees the environment set above.
accessible_session "$home"

# keys (e2e_common.sh) go to whichever window has the keyboard: on Wayland,
# weston's window, which hands them to the focused program window.
# dialog_keys TITLE KEY...: the keys to the visible window of that title,
# which gets the focus first on X.
dialog_keys() {
  local title=$1 dialog
  shift
  if [[ $session == wayland ]]; then
    sleep 1 # weston gives the dialog the focus a moment after it is shown
  else
    dialog=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n1)
    [[ -n $dialog ]] && xdotool windowfocus --sync "$dialog"
  fi
  keys "$@"
}
# window_keys KEY...: the keys to the program's window. On X, without a window
# manager, the focus goes nowhere when a dialog closes: the window gets it
# back first.
# On weston the focus comes back to the window on its own, a moment after the
# dialog has gone.
window_keys() {
  if [[ $session == wayland ]]; then
    sleep 1
  else
    xdotool windowfocus --sync "$wid"
  fi
  keys "$@"
}
type_text() { xdotool type --delay 30 "$1"; }

case $session in
  qt) export QT_QPA_PLATFORM=xcb ;;
  gtk) export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 ;;
  portal) export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=xdgdesktopportal ;;
  wayland)
    socket="zapfel-e2e-$$"
    # Without the panel, whose clock would change the screen by itself.
    printf '[shell]\npanel-position=none\n' >"$workdir/weston.ini"
    weston --backend=x11-backend.so --config="$workdir/weston.ini" --socket="$socket" \
      --width=900 --height=680 --idle-time=0 >"$workdir/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
      [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
      kill -0 "$weston_pid" 2>/dev/null || break
      sleep 0.1
    done
    [[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston did not start: $(tail -n 5 "$workdir/weston.log")"
    weston_wid=""
    for _ in $(seq 50); do
      weston_wid=$(xdotool search --onlyvisible --class weston 2>/dev/null | head -n1)
      [[ -n $weston_wid ]] && break
      sleep 0.1
    done
    [[ -n $weston_wid ]] || fail "no weston window"
    xdotool windowfocus --sync "$weston_wid"
    sleep 1 # the shell's background
    xdotool mousemove 2 2
    import -window root "$workdir/desktop.png"
    export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$socket
    ;;
esac

# window_on_weston PNG: WxH+X+Y of what differs from the empty desktop, in
# screen pixels (the pointer stays where it was for both pictures).
window_on_weston() {
  convert "$workdir/desktop.png" "$1" -compose difference -composite -threshold 1% \
    -format '%@' info:
}

# The program, started in the data folder, where its dialogs first look.
xdotool mousemove 2 2
(cd "$data" && exec "$program") >"$workdir/app.log" 2>&1 &
app_pid=$!
probe wait '^Das Zapfelprogramm$' 30
if [[ $session == wayland ]]; then
  # The window on weston's screen: where it differs from the empty desktop.
  sleep 1
  xdotool mousemove 2 2
  import -window root "$workdir/shown.png"
  frame=$(window_on_weston "$workdir/shown.png")
  [[ $frame =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no window on weston's screen ($frame)"
  frame_w=${BASH_REMATCH[1]} frame_h=${BASH_REMATCH[2]} frame_x=${BASH_REMATCH[3]} frame_y=${BASH_REMATCH[4]}
  echo "window with its decoration at ${frame_w}x${frame_h}+$frame_x+$frame_y"
  # Qt's decoration: the title bar's buttons sit at its right end, the
  # maximize button second from the right.
  maximize_x=$((frame_x + frame_w - 40)) title_y=$((frame_y + 15))
  xdotool mousemove "$maximize_x" "$title_y" click 1
  sleep 1.5
  check_running "after the maximize button"
  xdotool mousemove "$((frame_x + frame_w / 3))" "$title_y" click --repeat 2 --delay 80 1
  sleep 1.5
  check_running "after a double click on the title bar"
  xdotool mousemove 2 2
  sleep 0.5
  import -window root "$workdir/after.png"
  cp "$workdir/after.png" "${outdir:-$workdir}/session-wayland.png" 2>/dev/null
  after=$(window_on_weston "$workdir/after.png")
  [[ $after == "${frame_w}x${frame_h}+"* ]] ||
    fail "the window is no longer ${frame_w}x${frame_h} after the maximize requests ($after)"
else
  await_window "Das Zapfelprogramm"
  if [[ $session == qt ]]; then
    # What a window manager does to maximize the window or show it full
    # screen: it sets the window's state. The program stays at its size.
    for state in _NET_WM_STATE_MAXIMIZED_VERT,_NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_FULLSCREEN; do
      xprop -id "$wid" -f _NET_WM_STATE 32a -set _NET_WM_STATE "$state"
      sleep 0.5
      check_running "after the window state $state"
      xprop -id "$wid" -remove _NET_WM_STATE
    done
    geometry=$(xdotool getwindowgeometry "$wid" | grep -o '[0-9]*x[0-9]*$')
    [[ $geometry == "${win_width}x${win_height}" ]] ||
      fail "the window is $geometry after the window states, not ${win_width}x${win_height}"
  fi
fi

# --- open: the dialog lists the data sets in every letter case
# The portal's open dialog (its version 3) opens on the recent files each
# time; the user goes to the data folder.
portal_to_data_folder() {
  [[ $session == portal ]] || return 0
  probe wait '^(Öffnen|)$' 20
  sleep 0.5
  dialog_keys "Öffnen" ctrl+l
  sleep 0.3
  type_text "$data/"
  sleep 0.5
  keys Return
  sleep 1
}
window_keys alt+l
portal_to_data_folder
probe names '^(Öffnen|)$' tour.zpf TOUR.ZPF Mixed.Zpf -- notiz.txt 20
if [[ $session == gtk || $session == portal ]]; then
  keys ctrl+l
  sleep 0.3
fi
type_text "$data/tour.zpf"
keys Return
probe wait '^Das Zapfelprogramm - tour\.zpf$' 20
probe gone '^Öffnen$' 10

# --- save under "tour": the question, "Nein", and nothing written
window_keys alt+s
probe wait '^Speichern unter$' 20
sleep 0.5
dialog_keys "Speichern unter" ctrl+a
type_text "$data/tour"
if [[ $session == gtk || $session == portal ]]; then
  # GTK's name field completes "tour" to a listed name on its own, selected
  # behind the cursor: the user wants "tour" and deletes it.
  sleep 1
  keys Delete
fi
keys Return
probe text '^Speichern unter$' 'tour\.zpf existiert bereits' 20
[[ $session == wayland ]] && sleep 1 # the question's focus, as above
keys Escape                          # "Nein"
probe notext '^Speichern unter$' 'existiert bereits' 10
if [[ $session == qt || $session == wayland ]]; then
  # Qt's own dialog asked while it was open and is open again: cancelled.
  probe wait '^Speichern unter$' 10
  dialog_keys "Speichern unter" Escape
fi
probe gone '^Speichern unter$' 10
check_running "after the answer \"Nein\""
cmp -s "$data/tour.zpf" "$workdir/tour.zpf.before" || fail "tour.zpf was changed although the answer was \"Nein\""
probe wait '^Das Zapfelprogramm - tour\.zpf$' 5

# --- save under "neu": written with the extension added
window_keys alt+s
probe wait '^Speichern unter$' 20
sleep 0.5
dialog_keys "Speichern unter" ctrl+a
type_text "$data/neu"
keys Return
probe wait '^Zapfel - neu\.zpf$' 20
cmp -s "$data/neu.zpf" "$workdir/tour.zpf.before" || fail "neu.zpf does not hold the data set"

# --- the gear overview's export: the extension of the chosen kind added,
# and no picture replaced without a question
# overview_keys KEY...: the keys to the overview, which gets the focus first on X.
overview_keys() {
  local overview
  overview=$(xdotool search --onlyvisible --name '^Zapfel - Gangübersicht$' 2>/dev/null | head -n1)
  [[ -n $overview ]] && xdotool windowfocus --sync "$overview"
  keys "$@"
}
# export_as NAME: "Speichern unter…" in the overview, NAME typed with its folder.
export_as() {
  overview_keys alt+s
  probe wait '^Speichern unter$' 20
  sleep 0.5
  dialog_keys "Speichern unter" ctrl+a
  type_text "$data/$1"
  if [[ $session == gtk || $session == portal ]]; then
    sleep 1
    keys Delete # GTK's completion, as above
  fi
  keys Return
}
# The desktops' dialogs only: there the program adds the extension after the
# dialog has closed and asks itself. Qt's own dialog (the qt and wayland
# sessions) adds it and asks while it is open, as the window tests check;
# its name field's completion list, opening a moment after the typing, would
# take the keys typed here at random.
if [[ $session == gtk || $session == portal ]]; then
  window_keys ctrl+g
  probe wait '^Zapfel - Gangübersicht$' 20
  export_as neu
  probe gone '^Speichern unter$' 20
  png_written "$data/neu.png" ||
    fail "the export under \"neu\" wrote no PNG picture neu.png"
  cp "$data/neu.png" "$workdir/neu.png.before"
  export_as neu
  probe text '^Speichern unter$' 'neu\.png existiert bereits' 20
  keys Escape # "Nein"
  probe notext '^Speichern unter$' 'existiert bereits' 10
  probe gone '^Speichern unter$' 10
  check_running "after the export's answer \"Nein\""
  cmp -s "$data/neu.png" "$workdir/neu.png.before" ||
    fail "neu.png was changed although the answer was \"Nein\""
  # The export dialog offers every kind; the one chosen there gives a name
  # typed without an extension its extension.
  overview_keys alt+s
  probe wait '^Speichern unter$' 20
  probe names '^Speichern unter$' PNG-Bild SVG-Grafik PDF-Dokument CSV-Tabelle 10
  probe choose '^Speichern unter$' SVG-Grafik 10
  sleep 0.5
  dialog_keys "Speichern unter" ctrl+a
  type_text "$data/neu"
  sleep 1
  keys Delete # GTK's completion, as above
  keys Return
  probe gone '^Speichern unter$' 20
  for _ in $(seq 50); do
    [[ -s $data/neu.svg ]] && break
    sleep 0.2
  done
  grep -q '<svg' "$data/neu.svg" 2>/dev/null ||
    fail "the export under \"neu\" with \"SVG-Grafik\" chosen wrote no SVG picture neu.svg ($(ls "$data"))"
  cmp -s "$data/neu.png" "$workdir/neu.png.before" || fail "neu.png was changed by the SVG export"
  # "Vergleichen mit…": the open dialog lists the data sets in every letter
  # case, and the one chosen joins the chart.
  overview_keys alt+v
  portal_to_data_folder
  probe names '^(Öffnen|)$' tour.zpf TOUR.ZPF Mixed.Zpf -- notiz.txt 20
  keys ctrl+l
  sleep 0.3
  type_text "$data/Mixed.Zpf"
  keys Return
  probe gone '^Öffnen$' 10
  probe names '^Zapfel - Gangübersicht$' Mixed.Zpf 10
  overview_keys Escape
  probe gone '^Zapfel - Gangübersicht$' 10
fi

# --- Wayland: the gear overview, a resizable second window of the program
if [[ $session == wayland ]]; then
  # shot NAME: the screen as $workdir/NAME.png.
  shot() { import -window root "$workdir/$1.png"; }
  # until_shot NAME WHAT COMMAND...: screenshots as $workdir/NAME.png until
  # COMMAND holds for one, for up to 5 s, the pointer off the windows; fails
  # with "not WHAT" then.
  until_shot() {
    local name=$1 what=$2
    shift 2
    xdotool mousemove 2 2
    for _ in $(seq 25); do
      check_running "$what"
      shot "$name"
      "$@" "$workdir/$name.png" && return 0
      sleep 0.2
    done
    fail "not $what"
  }
  # chart_drawn PNG: the chart's marks of the main set-up are on the screen
  # (its colour, in more than the summary's swatch).
  chart_drawn() {
    local n
    n=$(convert "$1" -fill black +opaque 'rgb(31,78,158)' -fill white -opaque 'rgb(31,78,158)' \
      -format '%[fx:int(mean*w*h)]' info:)
    ((n > 200))
  }
  # frame_outside PNG [RECTANGLE]: WxH+X+Y of what differs from the desktop,
  # leaving out the pointer's corner (weston draws its own pointer there, in
  # the shape the last window under it chose) and RECTANGLE (X0,Y0 X1,Y1).
  frame_outside() {
    convert "$workdir/desktop.png" "$1" -fill black -draw "rectangle 0,0 24,24" \
      ${2:+-draw "rectangle $2"} -compose difference -composite -threshold 1% -format '%@' info:
  }
  # overview_frame PNG: the overview's frame: what differs outside the main
  # window (whose title bar changes with the focus).
  overview_frame() {
    frame_outside "$1" "$main_x,$main_y $((main_x + main_w - 1)),$((main_y + main_h - 1))"
  }
  maximized() { [[ $(window_on_weston "$1") == 900x680+0+0 ]] && chart_drawn "$1"; }
  at_first_frame() { [[ $(overview_frame "$1") == "$ov" ]]; }
  # Smaller than at first, at the place it was moved to, with its chart.
  made_smaller() {
    local frame
    frame=$(overview_frame "$1")
    [[ $frame =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
      ((BASH_REMATCH[1] < ov_w && BASH_REMATCH[2] < ov_h && BASH_REMATCH[3] > ov_x)) &&
      chart_drawn "$1"
  }

  xdotool mousemove 2 2
  shot main
  main=$(frame_outside "$workdir/main.png")
  [[ $main =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no main window on the screen ($main)"
  main_w=${BASH_REMATCH[1]} main_h=${BASH_REMATCH[2]} main_x=${BASH_REMATCH[3]} main_y=${BASH_REMATCH[4]}
  window_keys ctrl+g
  probe wait '^Zapfel - Gangübersicht$' 20
  until_shot overview "the overview's chart on the screen" chart_drawn
  sleep 0.3 # the window settles where the desktop put it
  shot overview
  ov=$(overview_frame "$workdir/overview.png")
  [[ $ov =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no overview on the screen ($ov)"
  ov_w=${BASH_REMATCH[1]} ov_h=${BASH_REMATCH[2]} ov_x=${BASH_REMATCH[3]} ov_y=${BASH_REMATCH[4]}
  echo "overview with its decoration at $ov"
  # Its maximize button (Qt's decoration, as above): the whole screen, the
  # chart drawn at that size; the same button again: back as it was.
  xdotool mousemove "$((ov_x + ov_w - 40))" "$((ov_y + 15))" click 1
  until_shot maximized "the overview maximized with its chart after its maximize button" maximized
  cp "$workdir/maximized.png" "${outdir:-$workdir}/session-wayland-overview-maximized.png" 2>/dev/null
  xdotool mousemove 860 15 click 1
  until_shot restored "the overview back at $ov after its maximize button again" at_first_frame
  # Smaller by its lower right corner, and moved by its title bar off the
  # main window's: the chart is drawn at the new size.
  small_w=$((ov_w * 2 / 3)) small_h=$((ov_h * 2 / 3))
  xdotool mousemove "$((ov_x + ov_w - 2))" "$((ov_y + ov_h - 2))" mousedown 1 \
    sleep 0.2 mousemove "$((ov_x + ov_w - 50))" "$((ov_y + ov_h - 50))" \
    sleep 0.2 mousemove "$((ov_x + small_w - 2))" "$((ov_y + small_h - 2))" sleep 0.2 mouseup 1
  sleep 0.3
  to_x=$((900 - small_w - 4)) to_y=$((main_y + 60))
  xdotool mousemove "$((ov_x + 100))" "$((ov_y + 15))" mousedown 1 \
    sleep 0.2 mousemove "$((to_x + 50))" "$((to_y + 10))" \
    sleep 0.2 mousemove "$((to_x + 100))" "$((to_y + 15))" sleep 0.2 mouseup 1
  until_shot resized "the overview smaller and moved, with its chart" made_smaller
  cp "$workdir/resized.png" "${outdir:-$workdir}/session-wayland-overview-resized.png" 2>/dev/null
  small=$(overview_frame "$workdir/resized.png")
  [[ $small =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
  ov_w=${BASH_REMATCH[1]} ov_h=${BASH_REMATCH[2]} ov_x=${BASH_REMATCH[3]} ov_y=${BASH_REMATCH[4]}
  # The main window's maximize button while the overview is open: the main
  # window keeps its size (what lies below it stays the desktop).
  xdotool mousemove "$((main_x + main_w - 40))" "$((main_y + 15))" click 1
  sleep 1
  check_running "after the main window's maximize button beside the overview"
  xdotool mousemove 2 2
  shot main_maximize
  below=$(convert "$workdir/desktop.png" "$workdir/main_maximize.png" -compose difference -composite \
    -crop "${ov_x}x$((680 - main_y - main_h - 2))+0+$((main_y + main_h + 2))" \
    -threshold 1% -format '%@' info: 2>/dev/null)
  [[ $below == 0x0+* ]] || fail "the main window grew with the overview open (below it: $below)"
  # Closed by its close button, it opens again with Ctrl+G in the main
  # window, with its chart; Escape closes it.
  xdotool mousemove "$((ov_x + ov_w - 16))" "$((ov_y + 15))" click 1
  probe gone '^Zapfel - Gangübersicht$' 10
  check_running "after the overview's close button"
  window_keys ctrl+g
  probe wait '^Zapfel - Gangübersicht$' 20
  until_shot again "the overview opened again with its chart" chart_drawn
  sleep 0.5 # weston gives it the focus
  keys Escape
  probe gone '^Zapfel - Gangübersicht$' 10
fi

# --- the end, and what HOME holds
window_keys alt+e
expect_clean_exit
# The bus goes, and what it started ends and writes what it keeps.
stop_session_bus
sleep 1

# What GTK's file dialog records on its own, in its process or the portal's:
# its recent files, its own settings (dconf), the folder of its bookmarks; and
# the key ring folder of gnome-keyring, which the portal starts. None is the
# program's.
desktop_own='^(d \./\.config|d \./\.config/dconf|f \./\.config/dconf/user .*|d \./\.config/gtk-3\.0|d \./\.local|d \./\.local/share|f \./\.local/share/recently-used\.xbel .*|d \./\.local/share/keyrings)$'
home_listing >"$workdir/home.after"
new=$(comm -13 "$workdir/home.before" "$workdir/home.after" | grep -Ev '^f \./Touren/neu\.(zpf|png|svg) ')
if [[ $session == gtk || $session == portal ]]; then
  new=$(grep -Ev "$desktop_own" <<<"$new")
fi
gone=$(comm -23 "$workdir/home.before" "$workdir/home.after")
[[ -z $new && -z $gone ]] || fail "HOME changed beyond neu.zpf, neu.png and neu.svg: new or changed: ${new:-none}; gone or changed: ${gone:-none}"
echo "PASS: $session session: all data sets listed, no data set or picture replaced without a question, nothing kept in HOME"
