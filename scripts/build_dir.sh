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
    local log
    log=$(mktemp)
    if ! cmake -S . -B "$dir" "${launcher[@]}" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
