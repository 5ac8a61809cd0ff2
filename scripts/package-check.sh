#!/usr/bin/env bash
# The kit as a package: install a built kit into a temporary prefix, then configure, build,
# check and run the example game (examples/turret) against that prefix alone, headless and in
# a window. Usage: scripts/package-check.sh [BUILD_DIR] (default: build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
cmake -S examples/turret -B "$work/turret" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
start=$(date +%s.%N)
cmake --build "$work/turret"
echo "example build: $(ninja -C "$work/turret" -t commands | wc -l) steps, $(echo "$(date +%s.%N) - $start" | bc) s"
turret="$work/turret/turret"
"$turret" --version
"$turret" check Arena
summary="$("$turret" run Arena --frames 600 | tail -1)"
echo "$summary"
grep -q '"outcome":"victory"' <<< "$summary"
# The window: a few frames and a screenshot, with the settings kept in the temporary folder.
xvfb-run -a "$turret" play Arena --frames 30 --dt 0.0166667 --settings "$work/settings.json" \
  --screenshot "$work/arena.png" 2> /dev/null
test -s "$work/arena.png"
echo "package check: ok"
