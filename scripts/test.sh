#!/usr/bin/env bash
# What CI runs. First the game's own build (scripts/play.sh --build-only), so
# a run shows that the tests still build and run after it. Then every target
# with warnings as errors, three ways, and every test in each: GCC
# RelWithDebInfo in build-test/, GCC Release (the game's own build type) in
# build-release/, clang in build-clang/. Last, the tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_dir.sh
scripts/deps.sh clang
jobs=$(build_jobs)
phase() { echo "== [${SECONDS} s] $*"; }
# The window and sound tests run without a screen or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# run_tests DIR CTEST-ARGS...: runs the tests of DIR and fails when none ran.
# Every test's line goes to DIR/ctest.log; the console shows the failures,
# their output and the summary.
run_tests() {
    local dir=$1
    shift
    local log="$dir/ctest.log"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" 2>&1 | tee "$log" |
        grep -Ev '^ +Start +[0-9]+: |Passed +[0-9.]+ sec$'
    local ran
    ran=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if [ -z "$ran" ] || [ "$ran" -eq 0 ]; then
        echo "test.sh: no test ran in $dir" >&2
        return 1
    fi
}

# strict DIR CMAKE-ARGS...: builds every target of DIR with warnings as
# errors and runs its tests.
strict() {
    local dir=$1
    shift
    configure "$dir" -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=ON -DGAME_BUILD_FUZZ=OFF \
        -DGAME_WERROR=ON -DGAME_SANITIZE=OFF "$@"
    cmake --build "$dir" -j"$jobs"
    phase "$dir: the tests"
    run_tests "$dir"
}

phase "the game's build (scripts/play.sh --build-only)"
scripts/play.sh --build-only

phase "build-test: every target, GCC, RelWithDebInfo, warnings as errors"
CXX=g++ strict build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The build a player gets: -O3, where GCC warns of things -O2 does not see.
phase "build-release: every target, GCC, Release, warnings as errors"
CXX=g++ strict build-release -DCMAKE_BUILD_TYPE=Release
# Another compiler's warnings, and the same frames from its code.
phase "build-clang: every target, clang, RelWithDebInfo, warnings as errors"
CXX=clang++ strict build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo

phase "build-asan: the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
CXX=g++ configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_SDL=ON -DGAME_BUILD_TESTS=ON \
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
