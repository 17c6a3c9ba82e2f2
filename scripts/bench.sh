#!/usr/bin/env bash
# Builds a benchmark in build-bench/ (Release) and runs it:
#   scripts/bench.sh [NAME [ARGS...]]    NAME defaults to bench_core
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_dir.sh
scripts/deps.sh
name=${1:-bench_core}
[ $# -gt 0 ] && shift
configure build-bench -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCH=ON -DGAME_BUILD_FUZZ=OFF -DGAME_WERROR=OFF -DGAME_SANITIZE=OFF
cmake --build build-bench --target "$name" -j"$(build_jobs)"
exec "build-bench/$name" "$@"
