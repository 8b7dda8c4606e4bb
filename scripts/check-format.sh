#!/usr/bin/env bash
# Fails when a tracked C++ source differs from .clang-format, naming the files
# and showing the first places clang-format would change in each.
# Mend them with: clang-format -i FILE...
# The sources are kept as Debian 12's clang-format (14) formats them; another
# version may place a few lines otherwise, so the check names the one it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t sources < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
version=$(clang-format --version)
unformatted=()
places=""
for f in "${sources[@]}"; do
  if ! report=$(clang-format --style=file --dry-run --Werror "$f" 2>&1); then
    unformatted+=("$f")
    # Each place is three lines: where, the source line and a caret.
    places+=$(head -n 15 <<<"$report")$'\n'
  fi
done
if ((${#unformatted[@]})); then
  printf '%s' "$places"
  echo "Not formatted as .clang-format says ($version; clang-format -i FILE...):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: ${#sources[@]} sources as .clang-format says ($version)"
