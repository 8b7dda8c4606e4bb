#!/usr/bin/env bash
# The gear overview with the keyboard alone, under an X server, a session bus
# and an accessibility bus of the test's own, with Qt's own file dialog:
# Ctrl+G opens the overview; "Vergleichen mit…" (Alt+V) adds a second data
# set file whose path is typed into the dialog, and the summary then holds
# its column, read over the accessibility bus as a screen reader reads it;
# "Entfernen" (Alt+E) drops it again; "Speichern unter…" (Alt+S) writes the
# chart as a PNG picture under a typed name; "Drucken…" (Alt+D) on a machine
# without a printer gives the German message, which Enter closes; Escape
# closes the overview, and Alt+E ends the program with status 0.
#
# usage: zapfel_overview_keys_e2e.sh PROGRAM
set -uo pipefail

program=${1:?usage: zapfel_overview_keys_e2e.sh PROGRAM}

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_accessibility

readonly main_title="Das Zapfelprogramm - tour.zpf"
readonly overview_title="Zapfel - Gangübersicht"
e2e_setup "$program"
start_x_server 1600x1000
accessible_session

# Three chainrings and seven sprockets; a compact double with nine.
printf '%s\r\n' Tour 335 90 3 48 38 28 7 12 14 16 18 21 24 28 >"$workdir/tour.zpf"
printf '%s\r\n' Renner 335 90 2 50 34 9 11 12 13 14 15 17 19 21 24 >"$workdir/renner.zpf"

start_program tour.zpf
await_window "$main_title"
main_wid=$wid
xdotool windowfocus --sync "$main_wid" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
await_window "$overview_title" "after Ctrl+G"
probe names "^$overview_title\$" tour.zpf -- renner.zpf

# Compare: the path typed into Qt's own open dialog.
to_window "$overview_title" alt+v
probe wait '^Öffnen$' 20
sleep 0.5
to_window "Öffnen" ctrl+a
type_text "$workdir/renner.zpf"
keys Return
probe gone '^Öffnen$' 10
# The summary's column of the compared file, read cell by cell with its
# row's label; and the list of compared files names it.
probe names "^$overview_title\$" renner.zpf "Gänge: 18" "Größter Gang: 9.57 (50 × 11)" 20
check_running "after the compare"

# Remove it: the list's entry is the chosen one.
to_window "$overview_title" alt+e
probe names "^$overview_title\$" tour.zpf -- renner.zpf "Gänge: 18" 10

# Export: the chart as PNG under a typed name (the extension is the
# dialog's proposed kind).
to_window "$overview_title" alt+s
probe wait '^Speichern unter$' 20
sleep 0.5
to_window "Speichern unter" ctrl+a
type_text "$workdir/kette"
keys Return
probe gone '^Speichern unter$' 10
png_written "$workdir/kette.png" ||
  fail "the export under \"kette\" wrote no PNG picture kette.png (files: $(ls "$workdir"))"

# Print: no printer on this machine; the message in German, Enter closes it.
to_window "$overview_title" alt+d
probe text '.' '^Zur Zeit ist kein Standard-Drucker gewählt\.$' 20
sleep 0.3
keys Return
probe notext '.' 'kein Standard-Drucker' 10
check_running "after the printer's message"

# Escape closes the overview; the program goes on and ends by Alt+E.
to_window "$overview_title" Escape
probe gone "^$overview_title\$" 10
quit_by_alt_e "$main_wid"
echo "PASS: by keys alone the overview compares a typed file, removes it, saves a PNG and tells there is no printer"
