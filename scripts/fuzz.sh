#!/usr/bin/env bash
# Builds a libFuzzer target in build-fuzz/ (clang) and runs it for a while:
#   scripts/fuzz.sh [room|save] [SECONDS]    defaults: room, 60
# The checked-in corpus in tests/data/fuzz_TARGET is only read: new inputs
# and any crash go to a scratch folder, whose name is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_dir.sh
target=fuzz_${1:-room}
seconds=${2:-60}
case "$target" in fuzz_room | fuzz_save) ;; *) echo "usage: scripts/fuzz.sh [room|save] [SECONDS]" >&2; exit 2 ;; esac
scripts/deps.sh clang
CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_SDL=OFF \
    -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF -DGAME_BUILD_FUZZ=ON -DGAME_WERROR=OFF -DGAME_SANITIZE=OFF
cmake --build build-fuzz --target "$target" -j"$(build_jobs)"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/$target.XXXXXX")
echo "fuzz.sh: $target for $seconds s; new inputs and crashes go to $scratch"
exec "build-fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$scratch/" "$scratch" "tests/data/$target"
