#!/usr/bin/env bash
# Fails when a tracked C++ source differs from .clang-format, naming the files.
# Mend them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t sources < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
unformatted=()
for f in "${sources[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
    unformatted+=("$f")
  fi
done
if ((${#unformatted[@]})); then
  echo "Not formatted as .clang-format says (clang-format -i FILE...):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: ${#sources[@]} sources as .clang-format says"
