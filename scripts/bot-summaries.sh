#!/usr/bin/env bash
# Shows the autoplay bot at work on the demo, for CI's log: its summary and time for seeds 1 to 5
# on Level1, Level1Coop and Depot, a losing game at skill 0, and each level's balance report at
# skill 0.5 with the runs of each branch of its crossroads. The tests check the same
# (tests/app/BotCommandTest.cpp); this only shows it.
# Usage: bash scripts/bot-summaries.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
waystrike="${1:-build/default}/waystrike"
run() {
  local start=$EPOCHREALTIME summary
  summary=$("$waystrike" run "$@" | tail -n 1)
  awk -v start="$start" -v end="$EPOCHREALTIME" -v what="$*" -v summary="$summary" \
    'BEGIN { printf "%s (%.2f s): %s\n", what, end - start, summary }'
}
for level in Level1 Level1Coop Depot; do
  for seed in 1 2 3 4 5; do run "$level" --bot --seed "$seed"; done
done
run Level1 --bot --seed 1 --bot-skill 0
"$waystrike" run Level1 --bot --runs 50 --seed 1 --bot-skill 0.5
"$waystrike" run Level1Coop --bot --runs 50 --seed 1 --bot-skill 0.5
"$waystrike" run Depot --bot --runs 50 --seed 1 --bot-skill 0.5
