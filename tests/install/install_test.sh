#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under the prefix /usr and checks
# what the desktop reads: the desktop entry (desktop-file-validate), the
# AppStream metadata (appstreamcli), the file type of data sets
# (update-mime-database, then GIO's own lookup, and the program that opens it), the icon sizes, the manual
# page (man and groff without warnings), and the installed program's version.
#
# usage: install_test.sh BUILD_DIR VERSION
set -uo pipefail

build=${1:?usage: install_test.sh BUILD_DIR VERSION}
version=${2:?usage: install_test.sh BUILD_DIR VERSION}
readonly app_id=de.zapfel.Zapfel

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in desktop-file-validate update-desktop-database appstreamcli update-mime-database gio identify man groff; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 1
  }
done

workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
destdir=$workdir/root
share=$destdir/usr/share

DESTDIR=$destdir cmake --install "$build" --prefix /usr >"$workdir/install.log" 2>&1 || {
  cat "$workdir/install.log"
  echo "FAIL: cmake --install"
  exit 1
}

# --- every file in its place
for file in usr/bin/zapfel \
  "usr/share/applications/$app_id.desktop" \
  "usr/share/metainfo/$app_id.metainfo.xml" \
  usr/share/mime/packages/zapfel.xml \
  usr/share/icons/hicolor/scalable/apps/zapfel.svg \
  usr/share/man/man1/zapfel.1.gz \
  usr/share/doc/zapfel/copyright \
  usr/share/doc/zapfel/changelog.gz; do
  [[ -f $destdir/$file ]] || fail "not installed: /$file"
done

# --- desktop entry: valid, without hints either
out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1)
[[ $? == 0 && -z $out ]] || fail "desktop-file-validate: $out"
grep -qx 'Exec=zapfel %f' "$share/applications/$app_id.desktop" || fail "desktop entry: no Exec=zapfel %f"
grep -qx 'MimeType=application/x-zapfel;' "$share/applications/$app_id.desktop" ||
  fail "desktop entry: no MimeType=application/x-zapfel;"

# --- AppStream metadata: no errors, its release is this version
out=$(appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" 2>&1)
status=$?
grep -v "^$" <<<"$out" | sed "s/^/appstreamcli: /"
((status == 0)) || fail "appstreamcli validate --no-net: status $status"
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream metadata names no release $version"
zcat "$share/doc/zapfel/changelog.gz" | head -n1 | grep -q "^zapfel ($version)" ||
  fail "the changelog's newest entry is not $version"

# --- file type: the database built from our XML answers application/x-zapfel
# for a data set in any letter case, and knows the program that opens it.
# Our tools see the installed tree as if it were the system's.
export XDG_DATA_HOME=$workdir/home XDG_DATA_DIRS=$share:/usr/share PATH=$destdir/usr/bin:$PATH
out=$(update-mime-database "$share/mime" 2>&1)
[[ $? == 0 && -z $out ]] || fail "update-mime-database: $out"
mkdir -p "$workdir/data" "$workdir/home"
printf 'Winterrad\r\n335\r\n90\r\n1\r\n48\r\n1\r\n12\r\n' >"$workdir/data/tour.ZPF"
cp "$workdir/data/tour.ZPF" "$workdir/data/tour.zpf"
cp "$workdir/data/tour.ZPF" "$workdir/data/Tour.Zpf"
cp "$workdir/data/tour.ZPF" "$workdir/data/tour.txt"
query_type() {
  gio info -a standard::content-type "$1" 2>&1 | sed -n 's/^ *standard::content-type: //p'
}
for name in tour.ZPF tour.zpf Tour.Zpf; do
  type=$(query_type "$workdir/data/$name")
  [[ $type == application/x-zapfel ]] || fail "$name has the file type \"$type\""
done
type=$(query_type "$workdir/data/tour.txt")
[[ $type == text/plain ]] || fail "tour.txt has the file type \"$type\" (the check itself is broken)"
# The program's desktop entry opens data sets once the desktop's cache of
# file types and programs is built (the package's triggers do that).
update-desktop-database "$share/applications" || fail "update-desktop-database"
out=$(gio mime application/x-zapfel 2>&1)
grep -q "$app_id.desktop" <<<"$out" || fail "no program opens application/x-zapfel: $out"

# --- icons: PNG of each size of the icon theme
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/zapfel.png
  got=$(identify -format '%m %wx%h' "$png" 2>&1)
  [[ $got == "PNG ${size}x${size}" ]] || fail "icon ${size}x${size}: $got"
done

# --- manual page: no warnings from man or groff
page=$share/man/man1/zapfel.1.gz
out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[[ $? == 0 && -z $out ]] || fail "man --warnings: $out"
out=$(zcat "$page" | groff -k -man -ww -z 2>&1)
[[ $? == 0 && -z $out ]] || fail "groff -man -ww: $out"
for section in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN DATEIEN RÜCKGABEWERT; do
  zcat "$page" | grep -qx "\.SH $section" || fail "manual page: no section $section"
done
zcat "$page" | grep -q "Zapfel $version" || fail "manual page: not version $version"

# --- the installed program
out=$("$destdir/usr/bin/zapfel" --version 2>&1)
[[ $(head -n1 <<<"$out") == "zapfel $version" ]] || fail "installed zapfel --version: $out"
grep -q "^Lizenz GPLv3+" <<<"$out" || fail "installed zapfel --version names no licence: $out"

((failures == 0)) || exit 1
echo "PASS: installed tree of Zapfel $version"
