#!/usr/bin/env bash
# The kit as a package: install a built kit into a temporary prefix, then configure, build,
# check and run the example game (examples/turret) against that prefix alone, headless and in
# a window; and a game that adds the kit as a subdirectory, compiled against its prefixed
# headers. Usage: scripts/package-check.sh [BUILD_DIR] (default: build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
cmake -S examples/turret -B "$work/turret" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
start=$(date +%s%N)
cmake --build "$work/turret"
echo "example build: $(ninja -C "$work/turret" -t commands | wc -l) steps, $(( ($(date +%s%N) - start) / 1000000 )) ms"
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
# One prefix for the kit's headers: a game's own folders named as the kit's (its interface/, its
# engine/) are never picked up by them. Built with pkg-config's flags, linked with its libraries.
decoy="$work/decoy"
mkdir -p "$decoy/interface" "$decoy/engine/scene"
for header in interface/GameControl.hpp engine/scene/Component.hpp; do
  echo '#error "a game folder stood in for a header of the kit"' > "$decoy/$header"
done
printf '#include "waystrike/targets/WSKProjectile.hpp"\nint main() { return 0; }\n' > "$decoy/main.cpp"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046  # the flags are words
c++ -I"$decoy" $(pkg-config --cflags waystrike) "$decoy/main.cpp" -o "$decoy/game" $(pkg-config --libs waystrike)
# The same for a game that adds the kit as a subdirectory: the kit's headers reach it only under
# the prefix, from the build's include/waystrike/ tree, never from the kit's source folder, so
# the game's own interface/GameControl.hpp is its own and the kit's headers still find theirs.
# Only the game's source is compiled (the libraries are the ones built above).
sub="$work/subdirectory"
mkdir -p "$sub/interface"
printf '#pragma once\ninline constexpr bool kGamesOwnControl = true;\n' > "$sub/interface/GameControl.hpp"
printf '#include "interface/GameControl.hpp"\n#include "waystrike/targets/WSKProjectile.hpp"\n%s\n%s\n' \
  'static_assert(kGamesOwnControl);' 'int main() { return sizeof(Waystrike::GameControl) > 0 ? 0 : 1; }' > "$sub/main.cpp"
cat > "$sub/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(SubdirectoryGame LANGUAGES CXX)
add_subdirectory("$PWD" kit)
add_executable(game main.cpp)
target_include_directories(game PRIVATE \${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(game PRIVATE Waystrike::command)
EOF
cmake -S "$sub" -B "$sub/build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
cmake --build "$sub/build" --target CMakeFiles/game.dir/main.cpp.o > /dev/null
echo "package check: ok"
