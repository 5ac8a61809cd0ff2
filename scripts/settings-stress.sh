#!/bin/sh
# Several processes sharing one settings file, ROUNDS times (default 1000): in each round one run
# toggles the music switch, another the sound switch, and a third only starts and reads the file,
# all at once. It fails when a change is lost (a switch does not show every toggle of the runs
# that succeeded), when a file is set aside as damaged, when anything is warned about, or when a
# run fails without an error line saying why.
# Usage: scripts/settings-stress.sh [ROUNDS] (from the project folder, after a build)
set -eu
rounds=${1:-1000}
waystrike=${WAYSTRIKE:-build/default/waystrike}
fixtures=tests/data/presentation
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
settings=$folder/settings.json
for control in Music Sound; do
  printf '{"dt":0.0166667,"events":[{"frame":2,"click":"Canvas/Button%s"}]}\n' "$control" >"$folder/$control.input.json"
done

run() {  # NAME ARGUMENTS...: runs in the background, its output in $folder/NAME.out
  name=$1
  shift
  "$waystrike" run Menu --content "$fixtures" --settings "$settings" "$@" >"$folder/$name.out" 2>&1 &
}

music=0 sound=0 failures=0 reported=0
round=0
while [ "$round" -lt "$rounds" ]; do
  round=$((round + 1))
  run Music --input "$folder/Music.input.json" --frames 3
  musicRun=$!
  run Sound --input "$folder/Sound.input.json" --frames 3
  soundRun=$!
  run Reader --frames 1
  readerRun=$!
  for job in Music:$musicRun Sound:$soundRun Reader:$readerRun; do
    name=${job%%:*}
    if wait "${job#*:}"; then
      [ "$name" = Music ] && music=$((music + 1))
      [ "$name" = Sound ] && sound=$((sound + 1))
    else
      failures=$((failures + 1))
      if grep -q '^error:\|^waystrike run:' "$folder/$name.out"; then
        reported=$((reported + 1))
      else
        echo "round $round: $name failed without saying why:" >&2
        cat "$folder/$name.out" >&2
      fi
    fi
    if grep -q 'warning:\|damaged' "$folder/$name.out"; then
      echo "round $round: $name warned:" >&2
      cat "$folder/$name.out" >&2
      exit 1
    fi
  done
  # The switches start ON (1); each successful toggle flips one.
  for key in Music:$music Sound:$sound; do
    expected=$(( ${key#*:} % 2 == 1 ? 0 : 1 ))
    if ! grep -q "\"${key%%:*}Volume\": $expected" "$settings"; then
      echo "round $round: ${key%%:*}Volume lost a change (expected $expected):" >&2
      cat "$settings" >&2
      exit 1
    fi
  done
done
aside=$(find "$folder" -name 'settings.json.damaged*' | wc -l)
left=$(find "$folder" -name 'settings.json.tmp-*' | wc -l)
echo "$rounds rounds: $music music and $sound sound changes stored, $failures runs failed ($reported of them with an error line), $aside files set aside, $left temporary files left"
[ "$aside" -eq 0 ] && [ "$failures" -eq "$reported" ]
