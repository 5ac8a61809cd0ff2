#!/usr/bin/env bash
# Plays the demo after a build: the start menu in a window when a display is there; otherwise
# (or when no window can be opened) the autoplay bot plays Level1 headless, and the summary and
# the route picture show that the game works.
# Usage: bash scripts/play-demo.sh   (after cmake --build --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
waystrike=build/default/waystrike
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$waystrike" play StartMenu && exit 0
  echo "The window could not be opened; the bot plays instead."
else
  echo "No display: the autoplay bot plays Level1 headless."
fi
mkdir -p build/default/maps
"$waystrike" run Level1 --bot --seed 1 | tail -n 1
"$waystrike" map content/Level1.scene.json -o build/default/maps/Level1.svg
echo "The route picture of Level1 was written to build/default/maps/Level1.svg"
