#!/usr/bin/env bash
# Printing through a real print server, by keys alone: a CUPS scheduler of the
# test's own (its configuration, spool and socket in the work folder; the
# machine's own CUPS set-up is neither used nor changed) with one queue, the
# default, a generic PDF printer whose device is a file in the work folder.
# The program runs under an X server of its own with CUPS_SERVER pointing at
# that socket. Ctrl+G opens the overview, Alt+D its print dialog, Enter prints:
# the queue's file is a PDF of one page on the queue's A4 paper with the
# title, the file name, the shift sequence and the summary. Then Alt+D in the main window prints the summary the
# same way. Alt+E ends the program with status 0; the scheduler is stopped
# whatever happens.
#
# Exits with 77 (skipped) when the scheduler cannot be started here, as
# without root.
#
# usage: zapfel_print_e2e.sh PROGRAM OUTPUT_DIR
# The screenshot of the print dialog, zapfel-print-dialog.png, and the two
# printed PDFs, zapfel-print-overview.pdf and zapfel-print-summary.pdf, are
# left in OUTPUT_DIR.
set -uo pipefail

program=${1:?usage: zapfel_print_e2e.sh PROGRAM OUTPUT_DIR}
outdir=${2:?usage: zapfel_print_e2e.sh PROGRAM OUTPUT_DIR}
readonly skipped=77
readonly main_title="Das Zapfelprogramm - tour.zpf"
readonly overview_title="Zapfel - Gangübersicht"
readonly queue=zapfel-pdf
# The generic PDF printer of cups-filters: its filter passes the program's PDF
# on to the device.
readonly ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# The scheduler and its tools live in sbin, which a user's PATH may lack.
PATH=$PATH:/usr/sbin:/sbin
need_tools Xvfb xdotool import convert cupsd lpadmin lpstat pdfinfo pdftotext
[[ -r $ppd ]] || fail "no $ppd (cups-filters; scripts/install-deps.sh installs it)"
if ((EUID != 0)); then
  echo "SKIP: a CUPS scheduler of the test's own needs root (it runs its filters as user lp)"
  exit "$skipped"
fi

e2e_setup "$program" "$outdir"
cups=$workdir/cups
cupsd_pid=""

# Stops the scheduler, then the rest (program, X server, work folder).
stop_cupsd() {
  if [[ -n $cupsd_pid ]] && kill -0 "$cupsd_pid" 2>/dev/null; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  cupsd_pid=""
}
trap 'stop_cupsd; e2e_cleanup' EXIT

# cups_fail MESSAGE...: fails with the scheduler's error log added.
cups_fail() {
  if [[ -s $cups/log/error_log ]]; then
    echo "--- scheduler's errors"
    grep -E '^[EW] ' "$cups/log/error_log" | tail -n 20
  fi
  fail "$@"
}

# The scheduler runs the filters as user lp: they reach the spool and the
# temporary folder through the work folder.
chmod 755 "$workdir"
mkdir -p "$cups/etc" "$cups/log" "$cups/out" || fail "cannot create $cups"
mkdir -m 1777 "$cups/tmp" || fail "cannot create $cups/tmp"
# Only the socket, nothing on the network; everyone on this machine may print
# and manage the queue (the socket is in a folder of the test's own).
cat >"$cups/etc/cupsd.conf" <<EOF
LogLevel info
Listen $cups/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
FileDevice Yes
EOF
cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$cups/cups.sock
# running: whether the scheduler answers on the socket.
running() { [[ $(LC_ALL=C lpstat -r 2>/dev/null) == "scheduler is running" ]]; }
for _ in $(seq 50); do
  running && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
if ! running; then
  echo "SKIP: the CUPS scheduler of the test's own did not start:"
  cat "$cups/log/cupsd.out"
  [[ -s $cups/log/error_log ]] && grep -E '^[EW] ' "$cups/log/error_log" | tail -n 20
  exit "$skipped"
fi
echo "cupsd on $CUPS_SERVER (pid $cupsd_pid)"

# A4 paper, as on a printer here: the print dialog takes the queue's paper.
lpadmin -p "$queue" -E -v "file://$cups/out/job.pdf" -P "$ppd" -o PageSize=A4 \
  2>"$cups/log/lpadmin.out" || cups_fail "cannot add the queue: $(cat "$cups/log/lpadmin.out")"
lpadmin -d "$queue" || cups_fail "cannot make $queue the default queue"
[[ $(lpstat -d) == *": $queue" ]] || cups_fail "$queue is not the default: $(lpstat -d)"

# await_job PDF: waits up to 20 s until every job is done and the device's
# file holds a PDF (in the printer's PJL job frame), then moves it to PDF.
await_job() {
  local out=$cups/out/job.pdf
  for _ in $(seq 100); do
    if [[ -z $(lpstat -o "$queue" 2>/dev/null) && -s $out ]]; then
      mv "$out" "$1" || fail "cannot move $out"
      head -c 1024 "$1" | grep -aq '%PDF-' || fail "the queue's output $1 is no PDF"
      return 0
    fi
    check_running "while printing"
    sleep 0.2
  done
  cups_fail "no print job done within 20 s (queue: $(lpstat -p "$queue" 2>&1); jobs: $(lpstat -o 2>&1))"
}

# pages PDF: the number of pages; page_size PDF: its size as pdfinfo names it.
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
page_size() { pdfinfo "$1" | sed -n 's/^Page size: *//p'; }

# holds TEXTFILE WHAT EXPECTED...: fails unless the text holds each EXPECTED
# (spaces in a row taken as one).
holds() {
  local file=$1 what=$2 expected flat
  shift 2
  flat=$(tr -s ' \n' ' ' <"$file")
  for expected in "$@"; do
    [[ $flat == *"$expected"* ]] ||
      fail "$what has no \"$expected\"; it reads: $(head -c 1500 <<<"$flat")"
  done
}

start_x_server 1600x1000
export HOME=$workdir

# Three chainrings and seven sprockets.
printf '%s\r\n' Tour 335 90 3 48 38 28 7 12 14 16 18 21 24 28 >"$workdir/tour.zpf"

start_program tour.zpf
await_window "$main_title"
main_wid=$wid
xdotool windowfocus --sync "$main_wid" key --clearmodifiers ctrl+g || fail "cannot press Ctrl+G"
await_window "$overview_title" "after Ctrl+G"

# The overview's page: the dialog offers the default queue, Enter prints.
# A painted dialog shows more than a handful of colours.
dialog_ok() {
  local n
  n=$(colours "$1" "$win_width" "$win_height" 0 0)
  ((n > 8)) || { echo "the print dialog shows only $n colours"; return 1; }
}
to_window "$overview_title" alt+d
await_window "Drucken" "after Alt+D in the overview"
shoot_until "$outdir/zapfel-print-dialog.png" dialog_ok
to_window "Drucken" Return
await_job "$workdir/overview.pdf"
cp "$workdir/overview.pdf" "$outdir/zapfel-print-overview.pdf"
[[ $(pages "$workdir/overview.pdf") == 1 ]] ||
  fail "the overview's print has $(pages "$workdir/overview.pdf") pages, not 1"
[[ $(page_size "$workdir/overview.pdf") == *"(A4)"* ]] ||
  fail "the overview's page is $(page_size "$workdir/overview.pdf"), not A4"
pdftotext -layout "$workdir/overview.pdf" "$workdir/overview.txt" || fail "pdftotext failed"
holds "$workdir/overview.txt" "the overview's print" "$overview_title" "$workdir/tour.zpf" \
  "Schaltfolge: tour.zpf" "1 28 × 28 2.10" "21 48 × 12 8.42" "Zusammenfassung"
echo "overview printed: $(page_size "$workdir/overview.pdf")"
check_running "after printing the overview"

# The main window's summary through the same printer.
to_window "$overview_title" Escape
to_window "$main_title" alt+d
to_window "Drucken" Return
await_job "$workdir/summary.pdf"
cp "$workdir/summary.pdf" "$outdir/zapfel-print-summary.pdf"
[[ $(pages "$workdir/summary.pdf") == 1 ]] ||
  fail "the summary's print has $(pages "$workdir/summary.pdf") pages, not 1"
pdftotext -layout "$workdir/summary.pdf" "$workdir/summary.txt" || fail "pdftotext failed"
# The head lines and the table's first and last rows: in the summary's own
# small print all of it is on the page.
holds "$workdir/summary.txt" "the summary's print" "VadIrezudazavezor" "Datei: $workdir/tour.zpf" \
  "Trittfrequenz: 90 1/min" "48 38 28" "1 12 8.42 6.67 4.91" "7 28 3.61 2.86 2.10"
echo "summary printed: $(page_size "$workdir/summary.pdf")"

quit_by_alt_e "$main_wid"
echo "PASS: the overview's page and the summary went through a CUPS queue as one-page PDFs"
