#!/usr/bin/env bash
# Installs the Debian 12 packages of one set, but only when something is
# missing. Run as root.
#
#   install-deps.sh run    what building and running Zapfel needs
#                          (scripts/packages/build.list and run.list)
#   install-deps.sh web    what building the web page needs
#                          (scripts/packages/build.list and web.list)
#   install-deps.sh test   both and what the tests need on top
#                          (scripts/packages/test.list and test-*.list);
#                          also without an argument
#
# `install-deps.sh list SET` prints the set's packages, one a line.
set -euo pipefail
here="$(dirname "$0")"

# The packages of a set, from its list files (comments and blank lines out),
# sorted.
packages_of() {
  local lists=("$here/packages/build.list")
  case $1 in
    run) lists+=("$here/packages/run.list") ;;
    web) lists+=("$here/packages/web.list") ;;
    test)
      lists+=("$here/packages/run.list" "$here/packages/web.list" "$here/packages/test.list"
        "$here"/packages/test-*.list)
      ;;
    *)
      echo "usage: install-deps.sh run|web|test, or install-deps.sh list run|web|test" >&2
      exit 2
      ;;
  esac
  sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${lists[@]}" | sort
}

# Each package stands in one list only, the one of the set that first needs
# it, so that a list says what its set brings.
twice=$(packages_of test | uniq -d)
if [[ -n $twice ]]; then
  echo "listed more than once in scripts/packages/: ${twice//$'\n'/ }" >&2
  exit 1
fi

if [[ ${1:-} == list ]]; then
  packages_of "${2:-}"
  exit 0
fi

mapfile -t packages < <(packages_of "${1:-test}")
# A package counts as there when it is installed, or when an installed
# package provides it (a newer nodejs from elsewhere provides npm).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
  sed -n 's/^ii *|//p' | sed -e 's/([^)]*)//g' -e 's/[ ,]\+/ /g' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
    [[ $provided != *" $p "* ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi
