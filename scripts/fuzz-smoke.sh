#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the `fuzz` preset) and runs each for a few seconds on seed
# corpora made from content/ and tests/data/ and those kept in fuzz/seeds/, plus the crash files
# kept in fuzz/regressions/,
# so that a crash on any of them fails CI. Longer runs: SECONDS_EACH as the first argument,
# and JOBS harnesses at a time as the second (default 1).
# Usage: scripts/fuzz-smoke.sh [SECONDS_EACH] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-7}
jobs=${2:-1}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target waystrike_fuzzers -j "${FUZZ_BUILD_JOBS:-6}"  # the harnesses alone

work=build/fuzz/runs
seeds=build/fuzz/seeds
rm -rf "$work" "$seeds"
harnesses=(check run input settings wav png names json gltf inputmap recording listing place document)
for name in "${harnesses[@]}"; do mkdir -p "$work/$name/corpus" "$seeds/$name"; done

# A level seed is a scene file followed by the other files of its folder, each after "//// PATH".
for scene in content/*.scene.json tests/data/levels/*.scene.json tests/data/game/*.scene.json; do
  folder=$(dirname "$scene")
  seed="$seeds/check/$(basename "$scene")"
  cp "$scene" "$seed"
  find "$folder" -name '*.json' ! -name '*.scene.json' ! -name '*.input.json' -printf '%P\n' | sort |
    while read -r file; do printf '\n//// %s\n' "$file" >>"$seed"; cat "$folder/$file" >>"$seed"; done
done
cp "$seeds"/check/* "$seeds/run/"
cp tests/data/inputs/*.json tests/data/game/*.input.json "$seeds/input/"
cp tests/data/settings/*.json "$seeds/settings/"
cp "$seeds"/check/* "$seeds"/settings/* "$seeds/json/"
# The editor's document reader: the level files themselves, scenes and templates.
find content tests/data/editor -name '*.scene.json' -o -name '*.template.json' | while read -r file; do
  cp "$file" "$seeds/document/$(echo "$file" | tr / _)"
done
cp tests/data/media/*.wav "$seeds/wav/"
cp tests/data/media/*.png "$seeds/png/"
n=0
for path in $(cd tests/data && find . -type f -printf '%P\n') $(cd content && find . -type f -printf '%P\n'); do
  printf '%s\n%s\n' "$path" "$(dirname "$path")" >"$seeds/names/$((n++))"
done
printf 'https://example.org/a?b=c\nhttp://x\n' >"$seeds/names/url"
printf '1280x720\nLevelProbe[1]\n' >"$seeds/names/sizes"
for kept in fuzz/seeds/*/; do cp "$kept"* "$seeds/$(basename "$kept")/"; done
cp content/products/*.json "$seeds/listing/"
# A place seed is a pointer line, then a level's text (whole, or cut short as a file being saved).
for scene in content/*.scene.json tests/data/levels/*.scene.json; do
  { echo "/objects/1/components/0/type"; cat "$scene"; } >"$seeds/place/$(basename "$scene")"
  { echo "/objects/3/children/0/name"; head -c 400 "$scene"; } >"$seeds/place/cut-$(basename "$scene")"
done

run() {
  local name=$1 out=$work/$1 length=65536
  [[ $name == gltf ]] && length=524288  # models are larger, and their regressions too
  mkdir -p "fuzz/regressions/$name"
  # The first folder takes what the run finds; the seeds and the regressions stay as they are.
  if build/fuzz/fuzz/"${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -max_len="$length" \
       -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$seeds/$name" "fuzz/regressions/$name" \
       >"$out.log" 2>&1; then
    echo "fuzz $name: ok, $(grep -o 'number_of_executed_units: [0-9]*' "$out.log" | grep -o '[0-9]*$') runs," \
      "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$out.log" | tail -1)"
  else
    echo "fuzz $name: FAILED, see $out.log; the input that failed is in $out/"
    grep -A40 -m1 'ERROR\|deadly signal\|runtime error' "$out.log" | head -60
  fi
}
export -f run
export seconds work seeds
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' | tee "$work/summary.txt"
passed=$(grep -c ': ok,' "$work/summary.txt" || true)
echo "fuzz: $passed passed, $((${#harnesses[@]} - passed)) failed"
[[ $passed -eq ${#harnesses[@]} ]]
