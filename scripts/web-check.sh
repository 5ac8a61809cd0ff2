#!/usr/bin/env bash
# The web build's checks: the tests under node, the command's output under node against the
# native build's, and the page in headless Chromium. Builds what is missing first (the native
# build too, for the comparison). Usage: scripts/web-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-web.sh
[[ -x build/default/waystrike ]] || { cmake --preset default && cmake --build --preset default; }
cmake --preset web
cmake --build --preset web
# The page in a build of its own, compiled for size.
cmake --preset web-page
cmake --build --preset web-page
# The tests that need no window, in one node process a core, each with its share of the suites
# (the wasm sees no environment, so no test shards): one process a test, as ctest runs them,
# would spend most of the time starting node and compiling the wasm.
tests=build/web/tests/waystrike_tests.js
shards=$(nproc)
mapfile -t suites < <(node "$tests" --gtest_list_tests | sed -n 's/^\([^ #][^ ]*\.\).*/\1*/p')
pids=()
for ((shard = 0; shard < shards; ++shard)); do
  filter=$(for ((i = shard; i < ${#suites[@]}; i += shards)); do printf '%s:' "${suites[$i]}"; done)
  node "$tests" --gtest_brief=1 --gtest_filter="$filter" >"build/web/tests-$shard.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; ++shard)); do
  wait "${pids[$shard]}" || { failed=1; cat "build/web/tests-$shard.log"; }
  grep -h '^\[ *\(PASSED\|SKIPPED\|FAILED\) *\] [0-9]' "build/web/tests-$shard.log" | sed "s/^/tests, part $((shard + 1)) of $shards: /"
done
((failed == 0)) || { echo "web-check: the tests failed under node" >&2; exit 1; }
node --test --test-concurrency=1 web/check/
