#!/usr/bin/env bash
# Installs the Debian 12 packages of one set, but only when something is
# missing. Run as root.
#
#   install-deps.sh run    what building and running Zapfel needs
#                          (scripts/packages/run.list)
#   install-deps.sh test   that and what the tests need on top
#                          (scripts/packages/test.list and test-*.list);
#                          also without an argument
#
# `install-deps.sh list SET` prints the set's packages, one a line.
set -euo pipefail
here="$(dirname "$0")"

# The packages of a set, from its list files (comments and blank lines out),
# sorted.
packages_of() {
  local lists=("$here/packages/run.list")
  case $1 in
    run) ;;
    test) lists+=("$here/packages/test.list" "$here"/packages/test-*.list) ;;
    *)
      echo "usage: install-deps.sh run|test, or install-deps.sh list run|test" >&2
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
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi
