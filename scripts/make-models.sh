#!/usr/bin/env bash
# Writes the demo's models (content/models/*.gltf) with the generator in tools/models.
# Usage: scripts/make-models.sh   (after cmake --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target waystrike_models
mkdir -p content/models
build/default/tools/waystrike_models content/models
