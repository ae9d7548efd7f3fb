#!/usr/bin/env bash
# Plays the real game for MINUTES (default 5) under its own X server with a scripted
# player, and watches it for leaks and errors.
#   tools/scripts/soak.sh [MINUTES]
# Each round: opens and closes every main-menu dialog (options, credits, players, high
# scores), starts the adventure, clicks around the board, leaves through the in-game
# menu, switches full screen off and on again and minimises and restores the window.
# The resident memory is sampled every 10 s into build/soak/memory.csv.
# Fails when the game dies, when the log has an error line, or when the memory grows
# faster than LV_SOAK_MAX_SLOPE_KB (default 1024 KB per minute) after the warm-up
# (the first 2 minutes, or the first third of shorter runs). A steady 1 MB/min would be
# 60 MB an hour, far beyond anything the game caches; noise of the allocator and of the
# preview cache stays well below it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

minutes="${1:-5}"
max_slope_kb="${LV_SOAK_MAX_SLOPE_KB:-1024}"
game="$LV_ROOT/build/game"
out="$LV_ROOT/build/soak"
[ -x "$game/lanternvale" ] || {
    echo "no $game/lanternvale: build first (./test)" >&2
    exit 1
}
mkdir -p "$out"
csv="$out/memory.csv"
data="$(mktemp -d)"

display=""
for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || {
    echo "no free X display" >&2
    exit 1
}

pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
    done
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
if command -v openbox >/dev/null; then
    openbox >"$out/openbox.log" 2>&1 &
    pids=($! "${pids[@]}")
    sleep 1
fi

# The game allows one instance per user (an abstract socket); in a network namespace of
# its own it does not meet another game that runs on the machine.
launcher=()
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
    launcher=(unshare -n)
fi
(cd "$game" && exec env XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy "${launcher[@]}" ./lanternvale) \
    >"$out/game.out" 2>&1 &
gamepid=$!
pids=($gamepid "${pids[@]}")

alive() { kill -0 "$gamepid" 2>/dev/null; }

window() {
    local w best=""
    for w in $(xdotool search --pid "$gamepid" 2>/dev/null); do
        if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: [0-9][0-9][0-9]'; then
            best="$w"
        fi
    done
    echo "$best"
}

# click X Y: clicks the logical 800x600 point; the picture is scaled by
# min(w/800, h/600) and centred in the window.
click() {
    local w geo ww wh
    w="$(window)"
    [ -n "$w" ] || return 0
    geo="$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
    read -r ww wh <<<"$geo"
    local px py
    read -r px py < <(awk -v x="$1" -v y="$2" -v w="$ww" -v h="$wh" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600;
        printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }')
    xdotool mousemove --window "$w" "$px" "$py" click 1 2>/dev/null || true
    sleep "${3:-0.6}"
}

key() {
    local w
    w="$(window)"
    [ -n "$w" ] && xdotool key --window "$w" "$@" 2>/dev/null || true
    sleep 0.8
}

start=$(date +%s)
end=$((start + minutes * 60))
echo "seconds,rss_kb" >"$csv"
(
    while alive; do
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$gamepid/status" 2>/dev/null || true)
        [ -n "$rss" ] && echo "$(($(date +%s) - start)),$rss" >>"$csv"
        sleep 10
    done
) &
pids+=($!)

shot() { import -window root "$out/$1.png" 2>/dev/null || true; }

sleep 6
click 400 500 2         # loading screen: click to continue
xdotool type --delay 60 Soak 2>/dev/null || true
click 320 380 1.5       # name dialog: OK

rounds=0
while alive && [ "$(date +%s)" -lt "$end" ]; do
    rounds=$((rounds + 1))
    click 583 572 1     # Options
    click 490 470 1.5   # Credits
    click 400 470 1     # Credits: Close
    click 310 470 1     # Options: Close
    click 661 62 1      # Change: players dialog
    click 570 340 1     # Cancel
    click 510 60 1.5    # trophy: high scores
    click 400 535 1     # Close
    click 685 502 4     # Adventure
    for _ in $(seq 40); do
        click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
    done
    [ "$rounds" = 1 ] && shot level
    click 728 573 1     # Menu
    click 400 371 2.5   # Main Menu
    key alt+Return      # windowed
    sleep 1
    [ "$rounds" = 1 ] && shot windowed
    click 685 502 4     # Adventure in the window
    for _ in $(seq 15); do
        click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
    done
    click 728 573 1
    click 400 371 2.5
    w="$(window)"
    if [ -n "$w" ]; then
        xdotool windowminimize "$w" 2>/dev/null || true
        sleep 2
        xdotool windowactivate "$w" 2>/dev/null || true
        sleep 1.5
    fi
    key alt+Return      # full screen again
    sleep 1
    [ "$rounds" = 1 ] && shot menu
done
shot last

died=0
if alive; then
    kill "$gamepid" 2>/dev/null || true
    wait "$gamepid" 2>/dev/null || true
else
    died=1
    wait "$gamepid" 2>/dev/null || true
fi
sleep 0.5

log="$data/Lanternvale Divarir/log.txt"
iconv -f utf-16le -t utf-8 "$log" >"$out/log.txt" 2>/dev/null || : >"$out/log.txt"
# Harmless at start-up: no profile yet in a fresh data folder, and no sound device
# under the dummy audio driver.
grep -iE 'fail|error|missing' "$out/log.txt" |
    grep -vE "file 'profiles.txt' is either not found or invalid|SQUALL_ERROR_NO_SOUND|invalid current profile index" \
        >"$out/errors.txt" || true

warm=120
[ "$minutes" -lt 6 ] && warm=$((minutes * 20))
read -r slope samples first last < <(awk -F, -v warm="$warm" 'NR > 1 {
    if (NR == 2) f = $2; l = $2
    if ($1 >= warm) { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 } }
    END { s = 0; if (n > 1 && n * sxx - sx * sx != 0) s = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 60;
          printf "%.1f %d %d %d\n", s, n, f, l }' "$csv")
peak=$(awk -F, 'NR > 1 && $2 > m {m = $2} END {print m + 0}' "$csv")

echo "soak: $rounds rounds in $minutes min; $samples samples after ${warm}s"
echo "memory: first ${first} KB, last ${last} KB, peak ${peak} KB; slope ${slope} KB/min (limit ${max_slope_kb})"
echo "files: $csv, $out/log.txt, $out/*.png"
status=0
if [ "$died" = 1 ]; then
    echo "FAIL: the game died (see $out/game.out)"
    status=1
fi
if [ -s "$out/errors.txt" ]; then
    echo "FAIL: error lines in the log:"
    sed 's/^/  /' "$out/errors.txt"
    status=1
fi
if awk -v s="$slope" -v m="$max_slope_kb" 'BEGIN {exit !(s > m)}'; then
    echo "FAIL: memory grows ${slope} KB/min"
    status=1
fi
[ "$samples" -ge 2 ] || echo "warning: too few samples for a slope"
[ "$status" = 0 ] && echo "soak: OK"
exit "$status"
