#!/usr/bin/env bash
# Builds the game in build-play/ and starts it. With --build-only it stops
# after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_dir.sh
scripts/deps.sh
configure build-play -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCH=OFF -DGAME_BUILD_FUZZ=OFF -DGAME_WERROR=OFF -DGAME_SANITIZE=OFF
cmake --build build-play --target game -j"$(build_jobs)"
[ "${1:-}" = "--build-only" ] && exit 0
exec build-play/game
