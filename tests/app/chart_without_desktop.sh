#!/usr/bin/env bash
# zapfel --diagramm in an empty environment, as in a login without a desktop
# (ssh or su as root, a cron job): no display, no runtime folder, no HOME.
# Standard error holds the program's own lines and nothing of Qt's, the run
# leaves nothing behind in the temporary folder, and a wrong image kind is
# refused before Qt starts at all (with QT_DEBUG_PLUGINS set, a started Qt
# lists its plug-ins on standard error).
#
# usage: chart_without_desktop.sh PROGRAM
set -uo pipefail

program=${1:?usage: chart_without_desktop.sh PROGRAM}
program=$(realpath -- "$program") || exit 1

workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
mkdir "$workdir/tmp"
failures=0

# check STATUS STDERR [VARIABLE=VALUE...] -- ARGUMENTS...: runs the program
# with nothing in its environment but the variables given.
check() {
  local want_status=$1 want_err=$2 variables=()
  shift 2
  while [[ $1 != -- ]]; do variables+=("$1"); shift; done
  shift
  env -i "${variables[@]}" timeout 60 "$program" "$@" >"$workdir/out" 2>"$workdir/err"
  local status=$? err
  err=$(cat "$workdir/err")
  if ((status != want_status)) || [[ $err != "$want_err" ]] || [[ -s $workdir/out ]]; then
    echo "FAIL: env -i ${variables[*]} zapfel $*: status $status (expected $want_status)"
    echo "--- stderr"; echo "$err"; echo "--- expected"; echo "$want_err"
    failures=$((failures + 1))
  fi
}

cd "$workdir" || exit 1
printf 'Rennrad\r\n335\r\n90\r\n2\r\n52\r\n39\r\n9\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n19\r\n21\r\n23\r\n' >rad.zpf

# Written without a word, in each kind.
for image in gang.svg gang.png gang.pdf; do
  check 0 "" TMPDIR="$workdir/tmp" -- --diagramm rad.zpf "$image"
  [[ -s $image ]] || { echo "FAIL: $image was not written"; failures=$((failures + 1)); }
done
# Failures found once Qt runs: only the program's line.
check 1 "zapfel: fehlt.zpf: Datei nicht gefunden." TMPDIR="$workdir/tmp" -- \
  --diagramm fehlt.zpf gang.svg
# Nothing left behind: no runtime folder of Qt's, no private one of the run.
leftovers=$(ls -A "$workdir/tmp")
[[ -z $leftovers ]] || { echo "FAIL: left in the temporary folder: $leftovers"; failures=$((failures + 1)); }

# A wrong image kind is refused before Qt starts.
for image in gang.gif gang.csv gang; do
  check 1 "zapfel: $image: unbekannte Bildart (.svg, .png oder .pdf)" QT_DEBUG_PLUGINS=1 -- \
    --diagramm rad.zpf "$image"
done
# The check above means something only if a started Qt does speak here.
env -i QT_DEBUG_PLUGINS=1 timeout 60 "$program" --diagramm rad.zpf gang.svg 2>"$workdir/err" >/dev/null
grep -q 'qt\.core\.plugin' "$workdir/err" || {
  echo "FAIL: with QT_DEBUG_PLUGINS the chart's run said nothing of Qt's plug-ins"
  failures=$((failures + 1))
}

# A session's runtime folder is used as it is and kept.
mkdir -m 700 "$workdir/run" && touch "$workdir/run/bus"
check 0 "" XDG_RUNTIME_DIR="$workdir/run" -- --diagramm rad.zpf gang.svg
[[ -e $workdir/run/bus ]] || { echo "FAIL: the session's runtime folder was emptied"; failures=$((failures + 1)); }

((failures == 0)) || exit 1
echo "PASS: --diagramm says only its own lines without a desktop and leaves nothing behind"
