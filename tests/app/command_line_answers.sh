#!/usr/bin/env bash
# The program's answers to --help, --version and a wrong call: the right
# stream, the right exit status, and no window. It runs without any display,
# where opening a window would end the program with Qt's own failure instead.
#
# usage: command_line_answers.sh PROGRAM VERSION
set -uo pipefail

program=${1:?usage: command_line_answers.sh PROGRAM VERSION}
version=${2:?usage: command_line_answers.sh PROGRAM VERSION}

workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
failures=0

# check EXPECTED_STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENTS...
# (a pattern of "" means: nothing on that stream)
check() {
  local want=$1 out_pattern=$2 err_pattern=$3 status out err
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 \
    "$program" "$@" >"$workdir/out" 2>"$workdir/err"
  status=$?
  out=$(cat "$workdir/out") err=$(cat "$workdir/err")
  local problem=""
  ((status == want)) || problem+=" status $status, expected $want;"
  if [[ -z $out_pattern ]]; then
    [[ -z $out ]] || problem+=" unexpected standard output;"
  else
    grep -qE "$out_pattern" <<<"$out" || problem+=" standard output lacks /$out_pattern/;"
  fi
  if [[ -z $err_pattern ]]; then
    [[ -z $err ]] || problem+=" unexpected standard error;"
  else
    grep -qE "$err_pattern" <<<"$err" || problem+=" standard error lacks /$err_pattern/;"
  fi
  if [[ -n $problem ]]; then
    echo "FAIL: zapfel $*:$problem"
    echo "--- stdout"; echo "$out"; echo "--- stderr"; echo "$err"
    failures=$((failures + 1))
  fi
}

check 0 '^Aufruf: zapfel \[DATEI\]$' '' --help
check 0 '^      --version             Versionsinformation anzeigen und beenden$' '' --help
check 0 '^      --schaltfolge DATEI ' '' --help
check 0 '^      --kurbel MM ' '' --help
check 0 '^      --tabelle DATEI ' '' --help
check 0 '^      --diagramm DATEI ' '' --help
check 0 "^zapfel ${version//./\\.}\$" '' --version
check 0 '^Lizenz GPLv3\+: GNU GPL Version 3 oder neuer' '' --version
check 0 '^Aufruf: zapfel' '' tour.zpf --help
check 2 '' '^zapfel: unbekannte Option „--bunt“$' --bunt
check 2 '' '^„zapfel --help“ gibt weitere Informationen\.$' --bunt
check 2 '' '^zapfel: unbekannte Option „-platform“$' -platform offscreen
check 2 '' '^zapfel: mehr als eine Datei angegeben: „b\.zpf“$' a.zpf b.zpf
check 2 '' '^zapfel: die Option „--version“ erlaubt kein Argument$' --version=2
check 2 '' '^zapfel: die Standardeingabe' -
check 2 '' '^zapfel: die Option „--diagramm“ braucht eine Bilddatei$' --diagramm a.zpf
check 2 '' '^  oder: zapfel --diagramm DATEI BILD \[--vergleich DATEI\]\.\.\. \[--anzeige ANZEIGE\]$' --diagramm a.zpf

# The table of a data set, without a display.
printf 'Rennrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n2\r\n12\r\n13\r\n' >"$workdir/rad.zpf"
printf 'leer\r\n335\r\n90\r\n0\r\n0\r\n' >"$workdir/leer.zpf"
check 0 '^Anzeige von: Entfaltung in m$' '' --tabelle "$workdir/rad.zpf"
check 0 '^     12    9\.12    6\.84$' '' --tabelle "$workdir/rad.zpf"
check 0 '^gesamt:   144 %$' '' --tabelle "$workdir/rad.zpf"
check 0 '^     13    45\.5    34\.1$' '' --tabelle "$workdir/rad.zpf" --anzeige tempo
check 0 $'^Zähne,52,39\r$' '' --tabelle "$workdir/rad.zpf" --csv
check 0 $'^12,4\\.33,3\\.25\r$' '' --csv --anzeige übersetzung --tabelle "$workdir/rad.zpf"
check 1 '' "^zapfel: $workdir/fehlt\.zpf: Datei nicht gefunden\.\$" --tabelle "$workdir/fehlt.zpf"
check 1 '' 'unvollständiger Datensatz: keine Kettenblätter, keine Zapfel$' --tabelle "$workdir/leer.zpf"
# The shift sequence and the summary, without a display.
check 0 '^   2  39 × 12             6\.84        23\.1  gekreuzt$' '' --schaltfolge "$workdir/rad.zpf"
check 0 '^Gesamtbereich in %   144$' '' --schaltfolge "$workdir/rad.zpf"
check 0 $'^2,39 × 12,3\\.25,23\\.1,gekreuzt\r$' '' --schaltfolge "$workdir/rad.zpf" --csv --anzeige übersetzung
check 1 '' 'unvollständiger Datensatz: keine Kettenblätter, keine Zapfel$' --schaltfolge "$workdir/leer.zpf"
check 2 '' '^zapfel: die Option „--csv“ gilt nur mit „--tabelle“ oder „--schaltfolge“$' --csv "$workdir/rad.zpf"
check 2 '' '^zapfel: ungültige Kurbellänge „300“ \(100 bis 250 mm\)$' --tabelle "$workdir/rad.zpf" --kurbel 300
check 2 '' '^zapfel: ungültige Anzeige „inch“' --schaltfolge "$workdir/rad.zpf" --anzeige inch

# Set-up files as a rider writes them: sprockets out of order behind an
# extension, an extension finished in an editor that writes LF alone, a note
# before the marker, and a file whose name begins with "-" after "--".
printf 'Nabe\r\n335\r\n90\r\n1\r\n40\r\n3\r\n20\r\n16\r\n12\r\n[Zapfel-Antrieb]\r\nKurbel=175\r\n' \
  >"$workdir/falsch.zpf"
check 1 '' "^zapfel: $workdir/falsch\.zpf: Zeile 8: Zapfel 2 \(16 Zähne\) muss mehr Zähne haben als Zapfel 1 \(20 Zähne\)" \
  --tabelle "$workdir/falsch.zpf"
printf 'Nabe\r\n335\r\n90\r\n1\r\n40\r\n1\r\n16\r\n[Zapfel-Antrieb]\nNabe=Sturmey\nNabe-Stufen=0.75 1 4/3\n' \
  >"$workdir/lf.zpf"
check 1 '' "^zapfel: $workdir/lf\.zpf: Zeile 8: ein Zeilenvorschub \(LF\) ohne Wagenrücklauf \(CR\) davor" \
  --schaltfolge "$workdir/lf.zpf"
printf 'Nabe\r\n335\r\n90\r\n1\r\n40\r\n1\r\n16\r\nNotiz\r\n[Zapfel-Antrieb]\r\nNabe=Sturmey\r\nNabe-Stufen=0.75 1 4/3\r\n' \
  >"$workdir/-x.zpf"
pushd "$workdir" >/dev/null || exit 1
check 0 '^   3       16    7\.02$' '' --tabelle -- -x.zpf
check 0 '^Gesamtbereich in %     178$' '' --schaltfolge -- -x.zpf
check 0 '' '' --diagramm -- -x.zpf -x.svg
[[ -s -x.svg ]] || { echo "FAIL: zapfel --diagramm -- -x.zpf -x.svg wrote no image"; failures=$((failures + 1)); }
popd >/dev/null || exit 1

# The checks above mean something only if a window really fails here.
# (in a shell of its own, whose report of Qt's abort is not wanted here)
status=$(bash -c 'env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$1"; echo $?' \
  _ "$program" 2>/dev/null)
((status != 0 && status != 2)) || {
  echo "FAIL: without a display the window's start ended with status $status"
  failures=$((failures + 1))
}

((failures == 0)) || exit 1
echo "PASS: help, version and wrong calls answered without a window"
