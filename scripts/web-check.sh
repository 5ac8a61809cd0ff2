#!/usr/bin/env bash
# The web build's checks: the tests under node, the command's output under node against the
# native build's, and the page in headless Chromium. Builds what is missing first (the native
# build too, for the comparison). Usage: scripts/web-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-web.sh
[[ -x build/default/waystrike ]] || { cmake --preset default && cmake --build --preset default; }
cmake --workflow --preset web
node --test web/check/
