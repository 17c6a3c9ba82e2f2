#!/bin/sh
# Starts the game in a virtual X server and prints its CPU use, resident
# memory (current and peak) and thread count: first on the main menu, then
# in the first level, then back on the menu.
#
#   bench/measure_game.sh [GAME [DISPLAY-NUMBER]]
#
# GAME defaults to build-play/game (scripts/play.sh --build-only builds it),
# the display to 99; a display another X server holds is refused, so the
# keys never go to that server. Needs Xvfb and xdotool. Sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER says otherwise; the save folder is a
# fresh scratch one.
set -eu
GAME=${1:-$(dirname "$0")/../build-play/game}
NUM=${2:-99}
DPY=:$NUM
SECS=${MEASURE_SECONDS:-5}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

[ -x "$GAME" ] || { echo "measure_game: no game binary at $GAME (scripts/play.sh --build-only builds it)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "measure_game: Xvfb is missing" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "measure_game: xdotool is missing" >&2; exit 1; }
case "$NUM" in '' | *[!0-9]*) echo "measure_game: the display is a number, not '$NUM'" >&2; exit 2 ;; esac
taken() {
    echo "measure_game: display $DPY is in use by another X server; name a free one:" \
        "bench/measure_game.sh $GAME DISPLAY-NUMBER" >&2
    exit 1
}
# A lock whose server still runs; a stale one Xvfb clears itself.
owner=$(tr -dc 0-9 2>/dev/null <"/tmp/.X$NUM-lock" || true)
[ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && taken

scratch=$(mktemp -d)
Xvfb "$DPY" -screen 0 1280x720x24 -nolisten tcp >"$scratch/xvfb.txt" 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT INT TERM
sleep 1
# Xvfb stops at once when another server took the display in the meantime.
if ! kill -0 "$xvfb" 2>/dev/null; then
    grep -qi "already active" "$scratch/xvfb.txt" && taken
    echo "measure_game: Xvfb did not start on $DPY:" >&2
    cat "$scratch/xvfb.txt" >&2
    exit 1
fi

export DISPLAY="$DPY" XDG_DATA_HOME="$scratch"
"$GAME" >"$scratch/out.txt" 2>&1 &
game=$!
hz=$(getconf CLK_TCK)

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
field() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$game/status"; }

# Prints one line: CPU over the next SECS seconds as a share of one core,
# then the memory and threads at the end of it.
measure() {
    t0=$(ticks)
    s0=$(date +%s.%N)
    sleep "$SECS"
    t1=$(ticks)
    s1=$(date +%s.%N)
    cpu=$(echo "$t0 $t1 $s0 $s1 $hz" | awk '{printf "%.0f", 100 * ($2 - $1) / $5 / ($4 - $3)}')
    printf '%-8s cpu %4s%%  rss %4d MB  peak %4d MB  threads %s\n' "$1" "$cpu" \
        $(( $(field VmRSS) / 1024 )) $(( $(field VmHWM) / 1024 )) "$(field Threads)"
}

key() { xdotool key --delay 120 "$@"; sleep 0.5; }
# SHOTS=folder keeps a screenshot of each phase, to check where it was.
shot() { [ -n "${SHOTS:-}" ] && import -window root -display "$DPY" "$SHOTS/$1.png" || true; }

sleep 2                     # start-up and the first renders settle
measure menu
shot menu
key Return                  # main menu -> first select page
key Return                  # first select page -> level 1
measure level
shot level
key Escape                  # back to the main menu
sleep 1
measure menu
shot back
