#!/usr/bin/env bash
# Pictures of the ten levels in play for docs/levels.md: each level run with
# its recorded winning input part-way through and drawn offscreen by the
# game's own drawing code, saved as docs/screenshots/levels/NIVEL_NN.png at
# 640x360. Re-run after the art or the levels change. Needs ImageMagick.
#   scripts/level_shots.sh [--at FRACTION] [NIVEL_NN=FRAME ...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_SDL=ON >/dev/null
cmake --build build -j"$(nproc)" --target levelshot
out=docs/screenshots/levels
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/levelshot "$tmp" "$@"
mkdir -p "$out"
for bmp in "$tmp"/*.bmp; do
  name=$(basename "$bmp" .bmp)
  convert "$bmp" -resize 640x360 -strip "PNG8:$out/$name.png"
done
ls -l "$out"
