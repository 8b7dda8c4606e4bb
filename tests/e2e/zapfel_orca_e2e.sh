#!/usr/bin/env bash
# The real program with the real screen reader, Orca, as a blind rider meets
# it: under an X server, a session bus and an accessibility bus of the test's
# own, Orca without a speech server (what it would say goes into its debug
# log), the program driven by keys alone. Each step waits for what Orca says:
# the tooth cells by their places, the cell editor named like its cell, the
# result reached with F6 and read with its chainring and sprocket, the F6 way
# through the steps and back, Escape, the wheel size after a tyre pick, and
# the gear overview: its shift sequence row by row, its summary and its chart,
# its quantity picked from the list "Größe", each entry read, its gear
# inches with their header, and the set-up editor's labelled fields.
#
# usage: zapfel_orca_e2e.sh PROGRAM
set -uo pipefail

program=${1:?usage: zapfel_orca_e2e.sh PROGRAM}

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
need_accessibility
[[ -f /usr/bin/orca ]] || fail "no orca (scripts/install-deps.sh installs it)"

orca_pid=""
speech=""

stop_orca() {
  if [[ -n $orca_pid ]] && kill -0 "$orca_pid" 2>/dev/null; then
    kill "$orca_pid" 2>/dev/null
    for _ in $(seq 30); do
      kill -0 "$orca_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$orca_pid" 2>/dev/null
    wait "$orca_pid" 2>/dev/null
  fi
  orca_pid=""
}

# said_since LINE TEXT: true when Orca has said TEXT (taken literally, within
# one utterance) after line LINE of its log.
said_since() {
  tail -n +"$(($1 + 1))" "$speech" | grep -F "SPEECH OUTPUT: '" | grep -qF -- "$2"
}

# What Orca said after line LINE, for a failure message.
said_after() {
  tail -n +"$(($1 + 1))" "$speech" | grep -F "SPEECH OUTPUT: '" |
    sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/'[^']*$//" | tr '\n' '|'
}

mark=0
# press KEY...: presses the keys in the program's window; what Orca says from
# now on counts for the next hears.
press() {
  mark=$(wc -l <"$speech")
  xdotool key --clearmodifiers --delay 150 "$@" || fail "xdotool key $*"
}
# type_text TEXT: types TEXT, as press does for keys.
type_text() {
  mark=$(wc -l <"$speech")
  xdotool type --delay 150 "$1" || fail "xdotool type $1"
}

# hears TEXT WHY: waits up to 15 s until Orca has said TEXT since the last
# press; else fails with WHY and what Orca said.
hears() {
  for _ in $(seq 150); do
    [[ -n $app_pid ]] && check_running "" "$2"
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended ($2)"
    said_since "$mark" "$1" && return 0
    sleep 0.1
  done
  fail "Orca did not say \"$1\": $2; it said: $(said_after "$mark")"
}

readonly title="Das Zapfelprogramm"
e2e_setup "$program"
trap 'stop_orca; e2e_cleanup' EXIT
start_x_server 1024x768
# Qt's accessibility bridge on from the start (Orca would switch it on too).
accessible_session

mkdir -p "$workdir/orca" || fail "no folder for Orca"
speech=$workdir/orca.log
: >"$speech"
"$python" "$e2e_dir/orca_null_speech.py" "$workdir/orca" "$speech" >"$workdir/orca.out" 2>&1 &
orca_pid=$!
hears "Screen reader on" "Orca does not start"

start_program
await_window "$title"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
hears "Memo text" "the description field has the focus at start"

# Tab to the chainring grid: Orca names the cells by their places.
press Tab Tab Tab Tab Tab
hears "Kettenblatt 1." "Tab into the chainring grid"
# Typing opens the cell's editor, which Orca follows and names like the cell.
type_text 52
hears "Kettenblatt 1 text" "typing into the first chainring cell"

press Tab
hears "Ritzel 1." "Tab into the sprocket grid"
type_text 13
hears "Ritzel 1 text" "typing into the first sprocket cell"
press Down # the next sprocket cell: the table is recomputed
hears "Ritzel 2." "Down in the sprocket grid"

# F6 to the result table: the development of 52 x 13 on the default wheel.
press F6
hears "8.42" "F6 to the result table"
# Where am I (keypad Enter): the cell with its chainring and sprocket.
press KP_Enter
hears "Kettenblatt mit 52 Zähnen" "where am I in the result cell: its chainring"
hears "Ritzel mit 13 Zähnen" "where am I in the result cell: its sprocket"
hears "8.42" "where am I in the result cell: its value"
# Moving between columns says each column's chainring.
press Right
hears "Kettenblatt 2 leer column header" "Right to the empty second chainring's column"
press Left
hears "Kettenblatt mit 52 Zähnen column header     8.42" "Left back to the first column"

# On through the steps and the total range, and back where F6 began.
press F6
hears "Sprung Kettenblatt 1 zu 2" "F6 to the chainring steps"
press F6
hears "Sprung Ritzel 1 zu 2" "F6 to the sprocket steps"
press F6
hears "gesamt" "F6 to the total range"
press F6
hears "Ritzel 2." "F6 back to the sprocket grid"
# Shift+F6 the other way round, and Escape back at once.
press shift+F6
hears "gesamt" "Shift+F6 to the total range"
press Escape
hears "Ritzel 2." "Escape back to the sprocket grid"

# The tyre list by its label; a pick tells the wheel size it gave.
press Tab Tab Tab Tab Tab Tab
hears "Reifengröße" "Tab to the tyre list"
press Down
hears "mm. Sie können auch eine Reifengröße aus dieser Liste auswählen." \
  "picking a tyre with Down"

# The gear overview of a loaded data set: Ctrl+G opens it with the keyboard
# in the shift sequence, whose first row (the lowest gear) is read at once;
# Down reads the next row cell by cell, Right a cell with its column header.
stop_program
printf '%s\r\n' Tour 335 90 3 48 38 28 7 12 14 16 18 21 24 28 >"$workdir/tour.zpf"
start_program tour.zpf
await_window "$title - tour.zpf"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
press ctrl+g
hears "Zapfel - Gangübersicht" "Ctrl+G opens the overview"
hears "table with 21 rows 5 columns" "the overview starts in the shift sequence"
hears "28 × 28" "the first row is read when the overview opens"
press Down
hears "28 × 24" "Down to the second gear"
hears "14.3" "Down reads the row's step"
press Right
hears "Gang column header 28 × 24" "Right to the gear's teeth, with the header"
# The summary is read with each row's label.
press Tab
hears "Zusammenfassung" "Tab to the summary"
hears "Kleinster Gang: 2.10 (28 × 28)" "the summary's first cell with its label"
# Back before the sequence: the chart, told in words.
press shift+Tab shift+Tab
hears "Diagramm" "Shift+Tab to the chart"
hears "21 Gänge von 2.10 (28 × 28) bis 8.42 (48 × 12)" "the chart's description"
press shift+Tab
hears "Fast doppelt bis 3 %" "Shift+Tab to the near-duplicate option"

# Gear inches: "Zoll" chosen under "Größe" by its Alt letter, the list opened
# with Alt+Down and walked with Down, each entry read, Enter picks; back in
# the shift sequence its value column is read with the header "Zoll". 28 × 24
# on the 670 mm wheel: 28/24 × 670/25.4 = 30.77 inches; 28 × 28: 26.38.
press alt+r
hears "Größe combo box" "Alt+R to the quantity choice"
hears "wie das Hauptfenster" "the quantity choice says what it shows"
press alt+Down
hears "List with 6 items" "Alt+Down opens the quantities"
press Down Down Down Down
hears "Zoll" "Down to gear inches in the open list"
press Return
press alt+f
hears "Schaltfolge" "Alt+F back to the shift sequence"
press Right
hears "Zoll column header 30.8" "Right to the gear inches of 28 × 24, with the header"
press Up
hears "26.4" "Up to the gear inches of 28 × 28"

# The set-up editor: its fields read by their labels, a pick list with its
# entry; Escape closes it (the keyboard goes nowhere then: no window
# manager gives it back).
press alt+a
hears "Zapfel - Antrieb" "Alt+A opens the set-up editor"
hears "Name: text" "the editor starts in its name field"
press alt+b
hears "Nabe: combo box" "Alt+B to the hub list"
hears "keine." "the hub list says its entry (its description says \"keine,\")"
press Escape
probe gone "^Zapfel - Antrieb\$" 10

echo "PASS: Orca reads the cells by place, the results with F6 and their headers, the tyre list by its label, the overview's sequence row by row, its summary and chart, its gear inches with their header, and the set-up editor's fields"
