#!/usr/bin/env bash
# End-to-end run of the rule that the program's dialogs come one at a time,
# under its own X server with Qt's own file dialog. An Alt letter clicks its
# button about 100 ms after the key, so two letters pressed back to back
# used to run the second command inside the first one's dialog: Alt+L in the
# main window, then Alt+V in the gear overview, asked the open dialog the two
# share a second time (Qt's "Recursive call detected"); Alt+V, then Alt+S in
# the overview stood "Öffnen" and "Speichern unter" over each other. Each
# pair must open exactly one dialog, which Escape closes; then each command
# opens its dialog again, and Alt+E ends the program with status 0.
#
# usage: zapfel_one_dialog_e2e.sh PROGRAM
set -uo pipefail

program=${1:?usage: zapfel_one_dialog_e2e.sh PROGRAM}
readonly main_title="Das Zapfelprogramm - tour.zpf"
readonly overview_title="Zapfel - Gangübersicht"
readonly dialogs='^(Öffnen|Speichern unter)$'

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_tools Xvfb xdotool
e2e_setup "$program"
start_x_server 1800x1000

printf '%s\r\n' Tour 335 90 2 48 34 5 12 14 16 18 21 >"$workdir/tour.zpf"

# open_dialogs: the ids of the visible file dialogs.
open_dialogs() { xdotool search --onlyvisible --name "$dialogs" 2>/dev/null; }

# one_dialog_after WHAT XDOTOOL-COMMAND...: runs the keys in one xdotool call
# (so that they come within a few milliseconds), waits until both delayed
# clicks are long past, and expects exactly one file dialog; Escape closes it.
one_dialog_after() {
  local what=$1 count dialog
  shift
  xdotool "$@" || fail "cannot press the keys of $what"
  for _ in $(seq 30); do
    [[ -n $(open_dialogs) ]] && break
    sleep 0.1
  done
  sleep 1
  check_running "after $what"
  count=$(open_dialogs | wc -l)
  ((count == 1)) || fail "$what opened $count file dialogs (visible: $(visible_titles))"
  grep -q "Recursive call" "$workdir/app.log" && fail "$what asked an open dialog again"
  dialog=$(open_dialogs)
  echo "$what: one dialog, \"$(xdotool getwindowname "$dialog")\""
  xdotool windowfocus --sync "$dialog" key --clearmodifiers Escape || fail "cannot press Escape"
  for _ in $(seq 50); do
    [[ -z $(open_dialogs) ]] && return 0
    sleep 0.1
  done
  fail "the dialog of $what is still open after Escape"
}

start_program tour.zpf
await_window "$main_title"
main_wid=$wid
xdotool windowfocus --sync "$main_wid" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
await_window "$overview_title" "after Ctrl+G"
overview_wid=$wid

one_dialog_after "Alt+L in the main window, then Alt+V in the overview" \
  windowfocus --sync "$main_wid" key --clearmodifiers alt+l \
  windowfocus --sync "$overview_wid" key --clearmodifiers alt+v
one_dialog_after "Alt+V, then Alt+S in the overview" \
  windowfocus --sync "$overview_wid" key --clearmodifiers alt+v key --clearmodifiers alt+s
one_dialog_after "Alt+S in the overview, then Alt+S in the main window" \
  windowfocus --sync "$overview_wid" key --clearmodifiers alt+s \
  windowfocus --sync "$main_wid" key --clearmodifiers alt+s
# One at a time, each command opens its dialog.
one_dialog_after "Alt+V in the overview alone" \
  windowfocus --sync "$overview_wid" key --clearmodifiers alt+v
one_dialog_after "Alt+L in the main window alone" \
  windowfocus --sync "$main_wid" key --clearmodifiers alt+l

quit_by_alt_e "$main_wid"
echo "PASS: two commands pressed back to back open one dialog; each alone opens its own"
