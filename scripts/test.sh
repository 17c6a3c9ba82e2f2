#!/usr/bin/env bash
# Builds everything with warnings as errors in build-test/ and runs every
# test; then builds again with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs the tests once more. Before either, the game's own
# build (scripts/play.sh --build-only), so a run shows that the tests still
# build and run after it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_dir.sh
scripts/deps.sh
jobs=$(build_jobs)
phase() { echo "== [${SECONDS} s] $*"; }
# The window and sound tests run without a screen or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# run_tests DIR CTEST-ARGS...: runs the tests of DIR and fails when none ran.
run_tests() {
    local dir=$1
    shift
    local log="$dir/ctest.log"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" 2>&1 | tee "$log"
    local ran
    ran=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if [ -z "$ran" ] || [ "$ran" -eq 0 ]; then
        echo "test.sh: no test ran in $dir" >&2
        return 1
    fi
}

phase "the game's build (scripts/play.sh --build-only)"
scripts/play.sh --build-only

phase "build-test: every target, warnings as errors"
configure build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=ON \
    -DGAME_BUILD_BENCH=ON -DGAME_BUILD_FUZZ=OFF -DGAME_WERROR=ON -DGAME_SANITIZE=OFF
cmake --build build-test -j"$jobs"
phase "build-test: the tests"
run_tests build-test

phase "build-asan: the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=ON \
    -DGAME_BUILD_BENCH=OFF -DGAME_BUILD_FUZZ=OFF -DGAME_WERROR=OFF -DGAME_SANITIZE=ON
cmake --build build-asan -j"$jobs"
phase "build-asan: the tests"
# The Mesa drivers SDL loads for the window tests keep allocations for the
# life of the process; tests/lsan.supp names them and nothing of ours.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
run_tests build-asan
phase "all passed"
