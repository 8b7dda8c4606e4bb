#!/usr/bin/env bash
# zapfel --diagramm end to end, without any display: the image files it
# writes, read by their own tools (python's XML parser, file, ImageMagick,
# pdfinfo, pdftotext), whole set-ups in another quantity, and its German
# answers with status 1 for a file it cannot read, an incomplete data set,
# an unknown image kind and a failed write, each leaving no image or the old
# one behind.
#
# usage: chart_command.sh PROGRAM
set -uo pipefail

program=${1:?usage: chart_command.sh PROGRAM}
program=$(realpath -- "$program") || exit 1

for tool in python3 file identify pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done

workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
# The runtime folder of a desktop session (chart_without_desktop.sh runs
# without one).
mkdir -m 700 "$workdir/run"
failures=0

# run ARGUMENTS...: runs the program without a display (a window would fail
# on xcb); leaves the status in $status and the streams in $out and $err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$workdir/run" \
    timeout 60 "$program" "$@" >"$workdir/out" 2>"$workdir/err"
  status=$?
  out=$(cat "$workdir/out") err=$(cat "$workdir/err")
}

fail() {
  echo "FAIL: $*"
  echo "--- stdout"; echo "$out"; echo "--- stderr"; echo "$err"
  failures=$((failures + 1))
}

cd "$workdir" || exit 1
printf 'Rennrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n9\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n19\r\n21\r\n23\r\n' >rad.zpf
printf 'Trekking\r\n340\r\n80\r\n3\r\n48\r\n36\r\n26\r\n8\r\n11\r\n13\r\n15\r\n17\r\n20\r\n23\r\n26\r\n30\r\n' >trekking.zpf
printf 'leer\r\n335\r\n90\r\n0\r\n0\r\n' >leer.zpf
printf 'kaputt\r\n3x5\r\n' >kaputt.zpf

# --- SVG: parsed, with its title, axis title, tick and row labels
run --diagramm rad.zpf gang.svg
if ((status != 0)) || [[ -n $err ]]; then
  fail "zapfel --diagramm rad.zpf gang.svg: status $status"
elif ! python3 - gang.svg <<'PY'
import sys, xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
title = root.find(ns + "title").text
texts = {t.text.strip() for t in root.iter(ns + "text") if t.text and t.text.strip()}
problems = []
if title != "Zapfel - Gangübersicht: rad.zpf":
    problems.append("title " + repr(title))
for want in ["Entfaltung in m", "rad.zpf", "52", "39", "23", "5"]:
    if want not in texts:
        problems.append("no text " + repr(want))
if problems:
    print("; ".join(problems), "in", sorted(texts))
    sys.exit(1)
PY
then
  fail "gang.svg is not the chart"
fi

# --- PNG: 1000 pixels wide, not blank
run --diagramm rad.zpf gang.PNG
kind=$(file -b gang.PNG 2>/dev/null)
colours=$(identify -format '%k' gang.PNG 2>/dev/null)
if ((status != 0)) || [[ -n $err ]]; then
  fail "zapfel --diagramm rad.zpf gang.PNG: status $status"
elif ! [[ $kind =~ ^PNG\ image\ data,\ 1000\ x\ [0-9]+ ]]; then
  fail "gang.PNG: $kind"
elif ((colours < 16)); then
  fail "gang.PNG has $colours colours: next to blank"
fi

# --- PDF with compared files: one page naming each; an incomplete compared
# data set is charted with its reason and noted on stderr
run --diagramm rad.zpf gang.pdf --vergleich trekking.zpf leer.zpf
pages=$(pdfinfo gang.pdf 2>/dev/null | sed -n 's/^Pages: *//p')
text=$(pdftotext gang.pdf - 2>/dev/null)
if ((status != 0)); then
  fail "zapfel --diagramm with --vergleich: status $status"
elif [[ $err != "zapfel: leer.zpf: unvollständiger Datensatz: keine Kettenblätter, keine Zapfel (im Diagramm ohne Gänge)" ]]; then
  fail "the incomplete compared data set is not noted"
elif [[ $pages != 1 ]]; then
  fail "gang.pdf has ${pages:-no} pages"
else
  for want in "Zapfel - Gangübersicht: rad.zpf, trekking.zpf, leer.zpf" "trekking.zpf" \
    "Entfaltung in m" "kein Diagramm: keine Kettenblätter"; do
    grep -qF "$want" <<<"$text" || fail "gang.pdf lacks \"$want\""
  done
fi

# --- whole set-ups: all 12 sprockets of a cassette and a Rohloff hub's 14
# gears, in gear inches; the hub below its maker's limit is noted on stderr
printf 'MTB\r\n371\r\n90\r\n1\r\n32\r\n12\r\n10\r\n12\r\n14\r\n16\r\n18\r\n21\r\n24\r\n28\r\n32\r\n36\r\n42\r\n52\r\n[Zapfel-Antrieb]\r\nRad=ETRTO 60-622\r\n' >mtb.zpf
printf 'Rohloff\r\n340\r\n90\r\n1\r\n38\r\n1\r\n21\r\n[Zapfel-Antrieb]\r\nNabe=Rohloff Speedhub 500/14\r\nNabe-Stufen=3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15\r\nNabe-Grenze=1.9\r\nNabe-Quelle=Rohloff-Handbuch\r\n' >rohloff.zpf
run --diagramm mtb.zpf antrieb.svg --anzeige zoll --vergleich rohloff.zpf
warning='zapfel: rohloff.zpf: Nabe „Rohloff Speedhub 500/14“: die kleinste Übersetzung in die Nabe, 38 / 21 = 1.81, liegt unter der kleinsten erlaubten 1.9 (Rohloff-Handbuch).'
if ((status != 0)); then
  fail "zapfel --diagramm mtb.zpf antrieb.svg --anzeige zoll: status $status"
elif [[ $err != "$warning" ]]; then
  fail "the hub below its limit is not noted"
elif ! python3 - antrieb.svg <<'PY'
import sys, xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
title = root.find(ns + "title").text
texts = [t.text.strip() for t in root.iter(ns + "text") if t.text and t.text.strip()]
problems = []
if title != "Zapfel - Gangübersicht: mtb.zpf, rohloff.zpf":
    problems.append("title " + repr(title))
# The axis in inches, every sprocket of the cassette, the hub's row and gears.
for want in ["Zoll", "10", "12", "42", "52", "38 × 21", "14"]:
    if want not in texts:
        problems.append("no text " + repr(want))
if problems:
    print("; ".join(problems), "in", texts)
    sys.exit(1)
PY
then
  fail "antrieb.svg is not the chart of both set-ups"
fi

# --- failures: status 1, a German message, no image written
# check_failure IMAGE MESSAGE ARGUMENTS...
check_failure() {
  local image=$1 message=$2
  shift 2
  run "$@"
  if ((status != 1)) || [[ $err != "$message" ]] || [[ -n $out ]]; then
    fail "zapfel $*: status $status, expected 1 and \"$message\""
  elif [[ -e $image ]]; then
    fail "zapfel $*: $image was written"
  fi
}
check_failure bild.jpg "zapfel: bild.jpg: unbekannte Bildart (.svg, .png oder .pdf)" \
  --diagramm rad.zpf bild.jpg
check_failure bild.csv "zapfel: bild.csv: unbekannte Bildart (.svg, .png oder .pdf)" \
  --diagramm rad.zpf bild.csv
check_failure bild.svg "zapfel: fehlt.zpf: Datei nicht gefunden." --diagramm fehlt.zpf bild.svg
check_failure bild.svg "zapfel: kaputt.zpf: Ungültige numerische Eingabe." \
  --diagramm rad.zpf bild.svg --vergleich kaputt.zpf
check_failure bild.svg "zapfel: leer.zpf: unvollständiger Datensatz: keine Kettenblätter, keine Zapfel" \
  --diagramm leer.zpf bild.svg
check_failure nix/bild.svg "zapfel: nix/bild.svg: Ungültiger Dateiname." \
  --diagramm rad.zpf nix/bild.svg
printf 'fuenf\r\n335\r\n90\r\n5\r\n52\r\n42\r\n32\r\n22\r\n12\r\n1\r\n12\r\n' >fuenf.zpf
check_failure bild.svg "zapfel: fuenf.zpf: Zeile 4: die Datei nennt 5 Kettenblätter, ein Antrieb hat höchstens 4." \
  --diagramm rad.zpf bild.svg --vergleich fuenf.zpf

# --- a data set is never replaced by its image, also not through a link
cp rad.zpf rad.png && ln -s rad.png verweis.svg
for image in rad.png verweis.svg; do
  run --diagramm rad.png "$image"
  if ((status != 1)) || [[ $err != "zapfel: $image: das Bild würde den Datensatz rad.png überschreiben" ]]; then
    fail "zapfel --diagramm rad.png $image: status $status"
  fi
  cmp -s rad.zpf rad.png || fail "zapfel --diagramm rad.png $image replaced the data set"
done

# --- a write that fails part-way (a file-size limit of 1 KiB) keeps the old
# image and leaves no temporary file
mkdir alt && printf 'altes Bild' >alt/gang.png
(ulimit -f 1 && run --diagramm rad.zpf alt/gang.png && declare -p status err >"$workdir/limited")
# shellcheck disable=SC1091
source "$workdir/limited"
if ((status != 1)) || [[ $err != "zapfel: alt/gang.png: I/O-Fehler 27." ]]; then
  fail "the write over the size limit: status $status"
elif [[ $(cat alt/gang.png) != "altes Bild" ]] || [[ $(ls -A alt) != gang.png ]]; then
  fail "the failed write did not keep the old image alone: $(ls -A alt)"
fi

((failures == 0)) || exit 1
echo "PASS: --diagramm writes SVG, PNG and PDF and fails cleanly"
