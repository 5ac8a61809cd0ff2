#!/usr/bin/env bash
# Installs the web build's toolchain (emscripten, node, chromium) from Debian and builds the
# libraries the kit links for wasm into a cache folder, where the `web` preset finds them.
# Bullet, fmt, libpng (with zlib), libogg and libvorbis, SDL2 and GoogleTest have no wasm packages: their
# Debian source packages are fetched through a private apt configuration (the system's own lists
# stay as they are) and built here. glm, nlohmann-json and CLI11 are headers, copied from their
# Debian packages, and so are stb's and tinygltf's, compiled once for wasm. The page check's
# playwright-core comes from npm. Running it again only does what is missing.
# Usage: scripts/setup-web.sh
set -euo pipefail
shopt -s inherit_errexit

cache="$HOME/.cache/waystrike-web"
prefix="$cache/prefix"
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

# The system's package sources turned into source-package sources, in a folder of our own.
private_apt() {
  local dir="$cache/apt" file
  if [[ ! -f "$dir/ready" ]]; then
    rm -rf "$dir"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    touch "$dir/sources.list"
    if [[ -f /etc/apt/sources.list ]]; then
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$dir/sources.list"
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
      [[ -f "$file" ]] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
      [[ -f "$file" ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    apt-get "${apt_options[@]}" update -q >&2
    touch "$dir/ready"
  fi
}

apt_options=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=$cache/apt/sources.list.d"
  -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache")

# Unpacks a Debian source package under $cache/src and prints its folder.
fetch_source() {
  local name=$1 dir
  mkdir -p "$cache/src"
  dir=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1)
  if [[ -z "$dir" ]]; then
    private_apt
    # The newest version first; a mirror may lack it (an update's sources), then older ones.
    local version
    for version in $(apt-cache "${apt_options[@]}" madison "$name" | awk -F'|' '/Sources/ {gsub(/ /, "", $2); print $2}' | sort -u -r -V); do
      (cd "$cache/src" && apt-get "${apt_options[@]}" source -q "$name=$version" >&2) && break
    done
    dir=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1)
  fi
  [[ -n "$dir" ]] || { echo "setup-web: the source package $name could not be fetched" >&2; exit 1; }
  echo "$dir"
}

# Builds a CMake project from a source package for wasm and installs it into the prefix.
build_cmake() {
  local name=$1 source
  shift
  [[ -f "$prefix/.built-$name" ]] && return 0
  source=$(fetch_source "$name")
  echo "=== building $name for wasm" >&2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$source" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log"
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log"
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log"
  touch "$prefix/.built-$name"
}

# A pkg-config file for a library built here: NAME VERSION LIBRARY INCLUDE-SUBFOLDER [REQUIRES].
write_pc() {
  printf '%s\n' "prefix=$prefix" "Name: $1" "Description: $1 for wasm" "Version: $2" ${5:+"Requires: $5"} \
    "Libs: -L\${prefix}/lib -l$3" "Cflags: -I\${prefix}/include$4" >"$prefix/lib/pkgconfig/$1.pc"
}

copy_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake" "$prefix/lib/pkgconfig"
  cp -r --preserve=timestamps /usr/include/glm /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$prefix/include/"
  cp -r --preserve=timestamps /usr/share/cmake/glm /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

# zlib's CMake build wants files that Debian's source leaves out; its sources are few.
build_zlib() {
  [[ -f "$prefix/lib/libz.a" ]] && return 0
  local source file
  source=$(fetch_source zlib)
  mkdir -p "$cache/build/zlib"
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$source/$file.c" -o "$cache/build/zlib/$file.o"
  done
  emar rcs "$prefix/lib/libz.a" "$cache"/build/zlib/*.o
  cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
  write_pc zlib 1.2.13 z ""
}

# The page check drives the system's chromium with playwright-core, which never downloads a browser.
install_playwright() {
  [[ -d "$cache/node/node_modules/playwright-core" ]] && return 0
  mkdir -p "$cache/node"
  npm install --prefix "$cache/node" --no-audit --no-fund --silent playwright-core@1.57.0
}

# stb's implementations, the way Debian's libstb ships them, as one static library (stb_vorbis,
# whose header holds its implementation, in a file of its own: its names clash with the others').
build_stb() {
  [[ -f "$prefix/lib/libstb.a" && -f "$prefix/.built-stb-vorbis" ]] && return 0
  local dir="$cache/build/stb"
  mkdir -p "$dir"
  printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#define STB_IMAGE_WRITE_IMPLEMENTATION' \
    '#define STB_RECT_PACK_IMPLEMENTATION' '#define STB_TRUETYPE_IMPLEMENTATION' \
    '#include <stb_image.h>' '#include <stb_image_write.h>' '#include <stb_rect_pack.h>' \
    '#include <stb_truetype.h>' >"$dir/stb.c"
  printf '%s\n' '#include <stb_vorbis.h>' >"$dir/stb_vorbis.c"
  emcc -O2 -I"$prefix/include/stb" -c "$dir/stb.c" -o "$dir/stb.o"
  emcc -O2 -w -I"$prefix/include/stb" -c "$dir/stb_vorbis.c" -o "$dir/stb_vorbis.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$dir/stb.o" "$dir/stb_vorbis.o"
  write_pc stb 0.0 stb "/stb"
  touch "$prefix/.built-stb-vorbis"
}

# The demo's music encoder (the asset generator runs under node too): libogg and libvorbis,
# compiled straight from their sources (their CMake checks of type sizes fail under emscripten).
build_vorbis() {
  [[ -f "$prefix/lib/libvorbis.a" ]] && return 0
  local ogg vorbis dir="$cache/build/vorbis" file
  ogg=$(fetch_source libogg)
  vorbis=$(fetch_source libvorbis)
  mkdir -p "$dir" "$prefix/include/ogg" "$prefix/include/vorbis"
  printf '%s\n' '#ifndef __CONFIG_TYPES_H__' '#define __CONFIG_TYPES_H__' '#include <stdint.h>' \
    'typedef int16_t ogg_int16_t;' 'typedef uint16_t ogg_uint16_t;' 'typedef int32_t ogg_int32_t;' \
    'typedef uint32_t ogg_uint32_t;' 'typedef int64_t ogg_int64_t;' 'typedef uint64_t ogg_uint64_t;' '#endif' \
    >"$prefix/include/ogg/config_types.h"
  cp "$ogg"/include/ogg/ogg.h "$ogg"/include/ogg/os_types.h "$prefix/include/ogg/"
  cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
  for file in bitwise framing; do
    emcc -O2 -w -I"$prefix/include" -c "$ogg/src/$file.c" -o "$dir/ogg-$file.o"
  done
  emar rcs "$prefix/lib/libogg.a" "$dir"/ogg-*.o
  for file in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry \
    res0 sharedbook smallft synthesis vorbisenc window; do
    emcc -O2 -w -I"$prefix/include" -I"$vorbis/lib" -c "$vorbis/lib/$file.c" -o "$dir/vorbis-$file.o"
  done
  emar rcs "$prefix/lib/libvorbis.a" "$dir"/vorbis-*.o
  write_pc ogg 1.3.5 ogg ""
  write_pc vorbis 1.3.7 vorbis "" ogg
  write_pc vorbisenc 1.3.7 vorbis "" vorbis
}

# SDL2 compiled straight from its sources with the configuration it ships for emscripten: its
# CMake build spends minutes testing the compiler. The parts a browser has: video, events,
# audio, joysticks, timers; the rest compiles to stubs. Lean (SDL's own switch) and for size:
# the page never blits a surface, and the blitters a cursor's conversion reaches are a fifth
# of its code.
build_sdl2() {
  [[ -f "$prefix/lib/libSDL2.a" && -f "$prefix/.built-sdl2-lean" ]] && return 0
  local source dir="$cache/build/sdl2"
  source=$(fetch_source libsdl2)
  rm -rf "$dir"
  mkdir -p "$dir" "$prefix/include/SDL2"
  (cd "$source/src" && ls *.c {atomic,audio,cpuinfo,dynapi,events,file,haptic,hidapi,joystick,libm,locale,misc,power}/*.c \
    {render,sensor,stdlib,thread,timer,video}/*.c render/*/*.c */emscripten/*.c {audio,haptic,sensor,video}/dummy/*.c \
    audio/disk/*.c joystick/virtual/*.c loadso/dlopen/*.c thread/generic/*.c timer/unix/*.c video/yuv2rgb/*.c) |
    xargs -P "$jobs" -I{} sh -c 'emcc -Oz -DSDL_LEAN_AND_MEAN=1 -w -I"$1/include" -c "$1/src/$2" -o "$3/$(echo "$2" | tr / _).o"' _ \
      "$source" {} "$dir"
  rm -f "$prefix/lib/libSDL2.a"
  emar rcs "$prefix/lib/libSDL2.a" "$dir"/*.o
  cp "$source"/include/*.h "$prefix/include/SDL2/"
  write_pc sdl2 2.26.5 SDL2 "/SDL2"
  touch "$prefix/.built-sdl2-lean"
}

# tinygltf's implementation from Debian's header (already set up for the system's json and stb),
# for size: only the page reads models.
build_tinygltf() {
  [[ -f "$prefix/lib/libtinygltf.a" && -f "$prefix/.built-tinygltf-small" ]] && return 0
  local dir="$cache/build/tinygltf"
  mkdir -p "$dir"
  cp /usr/include/tiny_gltf.h "$prefix/include/"
  printf '%s\n' '#define TINYGLTF_IMPLEMENTATION' '#include <tiny_gltf.h>' >"$dir/tinygltf.cpp"
  em++ -Oz -fexceptions -I"$prefix/include" -I"$prefix/include/stb" -c "$dir/tinygltf.cpp" -o "$dir/tinygltf.o"
  rm -f "$prefix/lib/libtinygltf.a"
  emar rcs "$prefix/lib/libtinygltf.a" "$dir/tinygltf.o"
  write_pc tinygltf 2.7.0 tinygltf ""
  touch "$prefix/.built-tinygltf-small"
}

# The native build's packages too: the header-only libraries come from them. Debian's node
# comes without npm; another node may bring its own.
web_packages=(emscripten node-acorn nodejs chromium dpkg-dev)
command -v npm >/dev/null || web_packages+=(npm)
bash "$(dirname "$0")/setup.sh" "${web_packages[@]}"
# Linking reads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix"
copy_headers
build_stb
build_cmake bullet -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
build_cmake fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
build_zlib
build_vorbis
build_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# The static library's users need zlib as well, which its pkg-config file lists as private only.
sed -i 's/^Libs: \(.*\)-lpng16$/Libs: \1-lpng16 -lz/' "$prefix/lib/pkgconfig/libpng16.pc"
build_sdl2
build_tinygltf
build_cmake googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
install_playwright
echo "web dependencies ready in $prefix"
