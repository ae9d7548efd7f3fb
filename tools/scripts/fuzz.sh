#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) in build-fuzz/, makes each one's seed corpus from the game's own files,
# and runs every target for SECONDS (default 60), at most LV_FUZZ_JOBS (default 6) at a
# time.
#   tools/scripts/fuzz.sh [SECONDS] [TARGET...]
# Fails when any target reports a finding; the reproducer and its log stay in
# build-fuzz/findings/<target>/.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

seconds="${1:-60}"
jobs_max="${LV_FUZZ_JOBS:-6}"
shift || true
lv_install_missing "${LV_PACKAGES[@]}" "${LV_FUZZ_PACKAGES[@]}"

# The seeds come from the content of the normal build.
lv_build "$LV_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
game="$LV_ROOT/build/game"
dir="$LV_ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$LV_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_FUZZ=ON \
    -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF -DLV_BUILD_CONTENT=OFF >/dev/null
cmake --build "$dir" --target lv_fuzzers --parallel 6

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(settings datascript titles codepage image levels_play levels_editor levels_roundtrip sequence progress_game
        progress_editor highscores profiles savedgame_adventure savedgame_quickplay route clipboard)
fi

# seed TARGET FILE...: copies files into the target's generated corpus.
seed() {
    local t="$1"
    shift
    mkdir -p "$dir/seeds/$t"
    cp -f "$@" "$dir/seeds/$t/"
}
rm -rf "$dir/seeds" "$dir/findings" "$dir"/status-*
seed settings "$game/system/game.ini"
seed datascript "$game/system/FPlayers.txt"
seed titles "$game/system/titles.txt"
seed levels_play "$game/system/levels"
seed levels_editor "$game/system/levels"
seed levels_roundtrip "$game/system/levels"
seed route "$game/system/waypoints"/*
# The font target reads three params, the table and text: the game's font0 params
# ("0 2 11"), its table and the start of the text table.
mkdir -p "$dir/seeds/codepage"
{
    printf '\x00\x00\x00\x00\x02\x00\x00\x00\x0b\x00\x00\x00'
    cat "$game/system/CodePageTable"
    dd if="$game/system/titles.txt" bs=1 skip=2 count=2048 status=none
} >"$dir/seeds/codepage/game"
# The smallest pictures of every kind keep each run fast. No pipe here may end early
# (head): its writer would die of SIGPIPE and stop the script.
mkdir -p "$dir/seeds/image"
find "$game/gfx" -type f \( -name '*.png' -o -name '*.jpg' \) -size -12k | sort | awk 'NR <= 24' |
    while read -r f; do cp -f "$f" "$dir/seeds/image/$(basename "$(dirname "$f")")_$(basename "$f")"; done
# The saved games come from the game's own writer.
for t in savedgame_adventure savedgame_quickplay; do
    mkdir -p "$dir/seeds/$t"
    LV_FUZZ_SEEDS="$dir/seeds/$t" "$dir/fuzz/fuzz_$t"
done
for t in "${targets[@]}"; do
    if [ -d "$LV_ROOT/fuzz/seeds/$t" ]; then
        mkdir -p "$dir/seeds/$t"
        cp -f "$LV_ROOT/fuzz/seeds/$t"/* "$dir/seeds/$t/"
    fi
done

# The longest input each target is given: large enough for the game's own files.
max_len() {
    case "$1" in
    settings | titles) echo 65536 ;;
    levels_play | levels_editor | levels_roundtrip) echo 131072 ;;
    # room for a saved game with a few thousand spheres
    savedgame_adventure | savedgame_quickplay) echo 131072 ;;
    image) echo 65536 ;;
    *) echo 16384 ;;
    esac
}

run() {
    local t="$1"
    local corpus="$dir/corpus/$t" out="$dir/findings/$t"
    mkdir -p "$corpus" "$out"
    # One input that takes over 10 s, or one allocation over 1 GB, is a finding.
    local status=0 dict=()
    if [ -f "$LV_ROOT/fuzz/$t.dict" ]; then
        dict=(-dict="$LV_ROOT/fuzz/$t.dict")
    fi
    # The targets that save (progress, profiles, high scores, saved games) sync every
    # file they write; their scratch folder in memory keeps them fast.
    local tmp="${TMPDIR:-/tmp}"
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        tmp=/dev/shm
    fi
    (cd "$out" && TMPDIR="$tmp" "$dir/fuzz/fuzz_$t" "${dict[@]}" -max_total_time="$seconds" \
        -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$out/" "$corpus" "$dir/seeds/$t" >"$out/log.txt" 2>&1) || status=$?
    echo "$status" >"$dir/status-$t"
}

for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
        wait -n || true
    done
    run "$t" &
done
wait

failed=0
for t in "${targets[@]}"; do
    status="$(cat "$dir/status-$t" 2>/dev/null || echo missing)"
    log="$dir/findings/$t/log.txt"
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    artifacts="$(find "$dir/findings/$t" -type f ! -name log.txt | wc -l)"
    if [ "$status" != 0 ] || [ "$artifacts" -ne 0 ]; then
        echo "FAIL $t: ${execs:-?} executions, finding in $dir/findings/$t (exit $status)"
        failed=1
    else
        echo "ok   $t: ${execs:-?} executions, no finding"
    fi
done
exit "$failed"
