#!/usr/bin/env bash
# What the program needs at run time comes from the run set (the packages
# that `scripts/install-deps.sh run` installs, scripts/packages/run.list) or
# from what those depend on, never only from the test set: a user who ran
# scripts/run.sh has nothing else. Checked are the shared libraries the
# built program links (its NEEDED entries, resolved with ldd) and every
# library, Qt plugin, translation and font the running window has mapped
# (read from /proc/PID/maps, under its own X server). Each file is looked up
# with dpkg -S; its package must be in the dependency closure of the run set
# (apt-cache depends --recurse over the installed packages, without
# recommendations). The check is then run once more without Qt's German
# translations in the run set, and must find that.
#
# usage: run_set_test.sh PROGRAM SOURCE_DIR
set -uo pipefail

program=${1:?usage: run_set_test.sh PROGRAM SOURCE_DIR}
source_dir=${2:?usage: run_set_test.sh PROGRAM SOURCE_DIR}

fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in ldd dpkg apt-cache Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
[[ -x $program ]] || fail "no program at $program"
program=$(realpath "$program")

workdir=$(mktemp -d) || exit 1
xvfb_pid="" app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mapfile -t run_set < <(bash "$source_dir/scripts/install-deps.sh" list run)
((${#run_set[@]})) || fail "the run set is empty"

# --- the files the program needs
ldd "$program" | grep -oE '=> /[^ ]+' | cut -c4- >"$workdir/files"
grep -q 'not found' < <(ldd "$program") && fail "a library of the program is missing: $(ldd "$program" | grep 'not found')"

# shellcheck source=scripts/own-xvfb.sh
source "$source_dir/scripts/own-xvfb.sh"
start_own_xvfb 1024x768 "$workdir/xvfb.log" || fail "no X server could be started on :91 to :99"
(cd "$workdir" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$workdir" \
  "$program") >"$workdir/app.log" 2>&1 &
app_pid=$!
for _ in $(seq 200); do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$workdir/app.log")"
  xdotool search --onlyvisible --name '^Das Zapfelprogramm$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Das Zapfelprogramm$' >/dev/null 2>&1 || fail "no window within 20 s"
sleep 1 # what it loads once shown
grep -oE ' /(usr|lib|etc)/[^ ]+$' "/proc/$app_pid/maps" | cut -c2- |
  grep -E '\.so(\.|$)|/qt6/plugins/|\.qm$|/fonts/' >>"$workdir/files"
grep -q '/qt6/plugins/platforms/' "$workdir/files" || fail "no platform plugin among the mapped files"
grep -q '\.qm$' "$workdir/files" || fail "no translation among the mapped files"
sort -u -o "$workdir/files" "$workdir/files"

# The package of each file, in one call of dpkg -S over every name a file
# may be listed under (a library under /lib or /usr/lib, whichever its
# package names; the name or the file a link leads to).
while read -r file; do
  real=$(realpath "$file")
  printf '%s\n' "$file" "$real" "${file#/usr}" "${real#/usr}"
done <"$workdir/files" | sort -u >"$workdir/names"
xargs dpkg -S <"$workdir/names" 2>/dev/null |
  sed -nE 's/^([^ ]+): (\/.*)$/\2 \1/p' >"$workdir/listed"
: >"$workdir/owners"
while read -r file; do
  real=$(realpath "$file")
  owner=""
  for path in "$file" "$real" "${file#/usr}" "${real#/usr}"; do
    owner=$(awk -v p="$path" '$1 == p { print $2; exit }' "$workdir/listed")
    [[ -n $owner ]] && break
  done
  [[ -n $owner ]] || fail "$file belongs to no package"
  # "a:amd64, b" for a file of two packages: the first names it
  owner=${owner%%,*}
  echo "${owner%%:*} $file" >>"$workdir/owners"
done <"$workdir/files"

# check_run_set PACKAGE...: the files whose package is outside the closure of
# those packages, one a line (nothing when all are inside).
check_run_set() {
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" 2>/dev/null |
    sed -nE 's/^ *(\|?(Pre)?Depends: )?<?([a-z0-9][a-z0-9.+-]*)(:[a-z0-9]+)?>?$/\3/p' |
    sort -u >"$workdir/closure"
  while read -r owner file; do
    grep -qxF "$owner" "$workdir/closure" || echo "$file (package $owner)"
  done <"$workdir/owners"
}

outside=$(check_run_set "${run_set[@]}")
[[ -z $outside ]] || fail "needed at run time, but only in the test set: $outside"

# The check must find what the run set lacks.
mapfile -t without < <(printf '%s\n' "${run_set[@]}" | grep -vx qt6-translations-l10n)
check_run_set "${without[@]}" | grep -q 'qtbase_de\.qm' ||
  fail "without qt6-translations-l10n in the run set the check still passes"

echo "PASS: $(wc -l <"$workdir/files") files the program needs at run time, all from the run set"
