#!/usr/bin/env bash
# Installs what is missing for the web edition, builds the page zapfel.html
# (one file with the calculator inside, for any current browser, offline)
# and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
bash scripts/web-build.sh build-web
echo "zapfel.html: $PWD/build-web/zapfel.html"
echo "Open it in a browser (from disk, a USB stick or any web server); it needs no network."
