#!/usr/bin/env bash
# Installs the Debian packages that building and testing Waystrike needs.
# Usage: scripts/setup.sh [MORE-PACKAGES...]
set -euo pipefail

packages=(cmake ninja-build g++ clang-14 pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev nlohmann-json3-dev libcli11-dev libfmt-dev python3-jsonschema
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev libvorbis-dev libpng-dev libtinygltf-dev libimgui-dev libevdev-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri
  clang-14 libclang-rt-14-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
