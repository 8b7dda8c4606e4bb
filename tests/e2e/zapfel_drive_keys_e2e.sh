#!/usr/bin/env bash
# A set-up beyond the main window's 4 × 9, made and compared with the keyboard
# alone, under an X server, a session bus and an accessibility bus of the
# test's own, with Qt's own file dialog: Ctrl+G opens the gear overview;
# "Antrieb…" (Alt+A) opens the set-up editor, where a 1 × 12 is typed into the
# fields reached by their Alt letters and Enter takes it; "Vergleichen mit…"
# (Alt+V) adds a 3 × 9 data set file whose path is typed into the dialog; the
# list of compared set-ups then holds both, and the summary their gear counts
# and ranges, read over the accessibility bus as a screen reader reads them;
# "Speichern unter…" (Alt+S) writes the chart as a PNG picture that shows both
# set-ups; Escape closes the overview and Alt+E ends the program with status 0.
#
# usage: zapfel_drive_keys_e2e.sh PROGRAM OUTPUT_DIR
# The screenshots zapfel-drive-editor.png (the editor with the 1 × 12 typed)
# and zapfel-drive-overview.png (the overview comparing both) are left in
# OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: zapfel_drive_keys_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: zapfel_drive_keys_e2e.sh PROGRAM OUTPUT_DIR}

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_accessibility import convert

readonly main_title="Das Zapfelprogramm - tour.zpf"
readonly overview_title="Zapfel - Gangübersicht"
readonly editor_title="Zapfel - Antrieb"
readonly twelve="10-12-14-16-18-21-24-28-32-36-42-52"
e2e_setup "$program" "$outdir"
start_x_server 1600x1000
accessible_session

# The main window's three chainrings and seven sprockets; a trekking bike's
# 3 × 9 to compare.
printf '%s\r\n' Tour 335 90 3 48 38 28 7 12 14 16 18 21 24 28 >"$workdir/tour.zpf"
printf '%s\r\n' Trekking 340 90 3 48 36 26 9 11 13 15 17 20 23 26 30 34 >"$workdir/trekking.zpf"

# A window that shows more than its background and text colour: painted.
painted() {
  local n
  n=$(colours "$1" "$win_width" "$win_height" 0 0)
  ((n > 20)) || { echo "the window shows only $n colours"; return 1; }
}

start_program tour.zpf
await_window "$main_title"
main_wid=$wid
xdotool windowfocus --sync "$main_wid" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
await_window "$overview_title" "after Ctrl+G"
probe items "^$overview_title\$" "Verglichene Antriebe"

# The editor: each field reached by its label's Alt letter, the text typed
# into it, and read back as a screen reader reads the field.
to_window "$overview_title" alt+a
await_window "$editor_title" "after Alt+A in the overview"
to_window "$editor_title" alt+n
type_text Bergrad
keys alt+k
type_text 32
keys alt+z
type_text "$twelve"
probe text-of "^$editor_title\$" text Zapfel "$twelve"
probe text-of "^$editor_title\$" text Kettenblätter 32
probe text-of "^$editor_title\$" text Name Bergrad
shoot_until "$outdir/zapfel-drive-editor.png" painted
# Enter takes it: the editor closes and the set-up is compared by its name,
# all twelve sprockets: 12 gears from 32/52 to 32/10 on the editor's wheel.
keys Return
probe gone "^$editor_title\$" 10
probe items "^$overview_title\$" "Verglichene Antriebe" Bergrad
probe names "^$overview_title\$" "Gänge: 12" "Größter Gang: 6.74 (32 × 10)" 10
check_running "after the editor"

# Compare the 3 × 9: its path typed into Qt's own open dialog.
to_window "$overview_title" alt+v
probe wait '^Öffnen$' 20
sleep 0.5
to_window "Öffnen" ctrl+a
type_text "$workdir/trekking.zpf"
keys Return
probe gone '^Öffnen$' 10
probe items "^$overview_title\$" "Verglichene Antriebe" Bergrad trekking.zpf
probe names "^$overview_title\$" "Gänge: 12" "Gänge: 27" "Kleinster Gang: 1.30 (32 × 52)" "Größter Gang: 9.32 (48 × 11)" 20
check_running "after the compare"
await_window "$overview_title"
shoot_until "$outdir/zapfel-drive-overview.png" painted

# Export: the chart as PNG under a typed name (the extension is the dialog's
# proposed kind); it shows the marks of both compared set-ups.
to_window "$overview_title" alt+s
probe wait '^Speichern unter$' 20
sleep 0.5
to_window "Speichern unter" ctrl+a
type_text "$workdir/vergleich"
keys Return
probe gone '^Speichern unter$' 10
png_written "$workdir/vergleich.png" ||
  fail "the export under \"vergleich\" wrote no PNG picture vergleich.png (files: $(ls "$workdir"))"
why=$(chart_shows_setups "$workdir/vergleich.png" 3) || fail "the exported chart: $why"

# Escape closes the overview; the program goes on and ends by Alt+E.
to_window "$overview_title" Escape
probe gone "^$overview_title\$" 10
quit_by_alt_e "$main_wid"
echo "PASS: by keys alone the editor makes a 1 × 12 that the overview compares with a typed 3 × 9 file and exports as a PNG"
