#!/usr/bin/env bash
# CI's property soak of the autoplay bot (scripts/soak.py --size ci: 216 short games over the demo's
# three levels, three skills, three frame times and the phone flag, each checked with and without
# its observers). A developer's machine runs the long one: python3 scripts/soak.py --size long.
# Usage: bash scripts/soak.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
python3 scripts/soak.py --waystrike "${1:-build/default}/waystrike"
