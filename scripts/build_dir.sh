# Sourced by the scripts that build: each keeps a build folder of its own and
# gives every option on each run, so none depends on what another script (or
# an earlier run) left in a folder.

# Parallel jobs: every core.
build_jobs() { nproc 2>/dev/null || echo 4; }

# configure DIR CMAKE-ARGS...: (re)configures DIR, quietly unless it fails.
configure() {
    local dir=$1
    shift
    local launcher=()
    # ccache, when the machine has it, makes rebuilding a folder from scratch cheap.
    if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    # A folder keeps the compiler it was first made with; when CXX names
    # another, its cache starts afresh (CMake would drop every option given).
    if [ -n "${CXX:-}" ] && [ -f "$dir/CMakeCache.txt" ]; then
        local cached
        cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
        [ "$cached" = "$(command -v "$CXX")" ] || rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    local log
    log=$(mktemp)
    if ! cmake -S . -B "$dir" "${launcher[@]}" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
