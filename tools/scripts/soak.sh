#!/usr/bin/env bash
# Plays the real game for MINUTES (default 5), then the level editor for EDITOR_MINUTES
# (default half of MINUTES, 0 for none), each under its own X server with a scripted
# player, and watches them for leaks and errors.
#   tools/scripts/soak.sh [MINUTES [EDITOR_MINUTES]]
# A game round: opens and closes every main-menu dialog (options, credits, players, high
# scores), starts the adventure, clicks around the board, leaves through the in-game
# menu, switches full screen off and on again, minimises and restores the window; then
# quick play: a level picked and played a while, left through the in-game menu, the
# next page, back to the main menu. The player has fifteen levels won (the game is
# started once to create the player, closed, given the levels and started again), so
# quick play is open. An editor round: the sphere tool, spheres placed and undone, the
# level test-played a while and left through the in-game menu, the next and the previous
# level. Buttons are found through the game's widget hook (LV_TEST_WIDGETS).
# The resident memory is sampled every 10 s into build/soak/<mode>/memory.csv, and at
# the end of every round (the same point of the cycle: main menu, full screen; the
# editor's screen) into rounds.csv.
# Fails when the game dies, when the log has an error line, or when the memory at the
# ends of the rounds grows faster than LV_SOAK_MAX_SLOPE_KB (default 512 KB per minute)
# over the second half of a run (at least the last three rounds, never the first
# three minutes). Only equal points of the cycle are compared: inside a round the memory
# rises by about 3 MB while a level is open and falls back in the menu, and in the
# first minutes the C heap grows once to its working size and then keeps it; both would
# read as a slope over the raw samples. A steady 512 KB/min would be 30 MB an hour.
# LV_SOAK_OUT puts the files elsewhere (default build/soak); LV_SOAK_WRAPPER runs the
# game under a tool, e.g. LV_SOAK_WRAPPER="heaptrack -o /tmp/soak" for a heap profile.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

minutes="${1:-5}"
mode="${LV_SOAK_MODE:-}"
if [ -z "$mode" ]; then
    # Each run in a process of its own: the game's, then the editor's.
    editor_minutes="${2:-$(((minutes + 1) / 2))}"
    status=0
    LV_SOAK_MODE=game "$0" "$minutes" || status=1
    if [ "$editor_minutes" -gt 0 ]; then
        LV_SOAK_MODE=editor "$0" "$editor_minutes" || status=1
    fi
    exit "$status"
fi
max_slope_kb="${LV_SOAK_MAX_SLOPE_KB:-512}"
game="$LV_ROOT/build/game"
out="${LV_SOAK_OUT:-$LV_ROOT/build/soak}/$mode"
[ -x "$game/lanternvale" ] || {
    echo "no $game/lanternvale: build first (./test)" >&2
    exit 1
}
mkdir -p "$out"
csv="$out/memory.csv"
data="$(mktemp -d)"
widgets="$data/widgets.txt"
args=()
if [ "$mode" = editor ]; then
    # The editor writes system/levels of its own folder: a copy, pictures and sounds shared.
    copy="$data/game"
    mkdir -p "$copy"
    for f in "$game"/*; do
        case "$(basename "$f")" in
        gfx | sound) ln -s "$f" "$copy/" ;;
        *) cp -r "$f" "$copy/" ;;
        esac
    done
    game="$copy"
    args=(-editor)
fi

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
# LV_SOAK_WRAPPER runs the game under a tool, e.g. "heaptrack -o /tmp/soak".
read -r -a wrapper <<<"${LV_SOAK_WRAPPER:-}"
start_game() {
    (cd "$game" && exec env XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy LV_TEST_WIDGETS="$widgets" \
        "${launcher[@]}" "${wrapper[@]}" ./lanternvale "${args[@]}") >>"$out/game.out" 2>&1 &
    gamepid=$!
    pids=($gamepid "${pids[@]}")
}
: >"$out/game.out"
start_game
# Under a wrapper the game is a descendant of the wrapper: watch the game itself.
find_game() {
    local todo=("$1") p
    while [ ${#todo[@]} -gt 0 ]; do
        p="${todo[0]}"
        todo=("${todo[@]:1}")
        if [ "$(cat "/proc/$p/comm" 2>/dev/null)" = lanternvale ]; then
            echo "$p"
            return 0
        fi
        # shellcheck disable=SC2207
        todo+=($(cat /proc/"$p"/task/*/children 2>/dev/null || true))
    done
    return 1
}
follow_wrapper() {
    local p=""
    [ ${#wrapper[@]} -gt 0 ] || return 0
    for _ in $(seq 300); do
        p="$(find_game "$gamepid" || true)"
        [ -n "$p" ] && break
        sleep 0.1
    done
    [ -n "$p" ] && gamepid="$p"
    return 0
}
follow_wrapper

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
    echo "$(($(date +%s) - ${start:-0})) $(sed -n 's/^screen //p' "$widgets" 2>/dev/null) click $1 $2" >>"$out/actions.txt"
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
rounds_csv="$out/rounds.csv"
echo "round,seconds,rss_kb,heap_kb,anon_kb,file_kb" >"$rounds_csv"
# round_sample N: the resident memory at the end of round N (always the same point of
# the cycle: main menu, full screen), split into the C heap, anonymous mappings (thread
# arenas, large blocks, the GL driver's buffers) and mapped files.
round_sample() {
    awk -v r="$1" -v t="$(($(date +%s) - start))" '
        /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
        /^Rss:/ { if (name == "[heap]") h += $2; else if (name == "") a += $2; else if (name ~ /^\//) f += $2; all += $2 }
        END { if (all) printf "%d,%d,%d,%d,%d,%d\n", r, t, all, h, a, f }' "/proc/$gamepid/smaps" 2>/dev/null \
        >>"$rounds_csv" || true
}

shot() { import -window root "$out/$1.png" 2>/dev/null || true; }

# wclick ID X Y [PAUSE]: clicks the centre of the widget with that id on the current
# screen (the last window that shows one), or X Y when none does.
wclick() {
    local at
    at="$(awk -v id="$1" '$1 == "widget" && $2 == id { x = int(($3 + $5) / 2); y = int(($4 + $6) / 2) }
        END { if (x != "") print x, y }' "$widgets" 2>/dev/null || true)"
    if [ -n "$at" ]; then
        # shellcheck disable=SC2086
        click $at "${4:-0.6}"
    else
        click "$2" "$3" "${4:-0.6}"
    fi
}

# has SCREEN ID: the current screen is SCREEN and shows a widget with that id.
has() {
    awk -v s="$1" -v id="$2" '$1 == "screen" { on = $2 == s } on && $1 == "widget" && $2 == id { f = 1 }
        END { exit !f }' "$widgets" 2>/dev/null
}
# tap SCREEN ID [PAUSE]: clicks that widget when it is there.
tap() {
    if has "$1" "$2"; then
        wclick "$2" 0 0 "${3:-0.6}"
    fi
}
# The land, where it shows instead of the title: its Menu button and Yes to leave it.
leave_land() {
    if has mainmenu 12; then
        tap mainmenu 1 1
        tap mainmenu 41 1.5
    fi
}
# Adventure, and the land's Play button where the land comes first (with levels won).
adventure() {
    tap mainmenu 3 4
    tap mainmenu 12 4
}
# Out of a level through its menu's Main Menu (quick play's and the editor's test play
# go back to their own screens).
leave_level() {
    tap level 1 1
    tap level 6 2.5
}

# A message box stops the game's loop: it is answered with Return.
answer_boxes() {
    local w name
    for w in $(xdotool search --onlyvisible --class "" 2>/dev/null); do
        name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
        case "$name" in
        "" | "Lanternvale Divarir" | Openbox*) ;;
        *)
            xdotool mousemove --window "$w" 20 20 windowactivate --sync "$w" key Return 2>/dev/null || true
            sleep 0.5
            ;;
        esac
    done
}

sleep 6
if [ "$mode" = game ]; then
    click 400 500 2     # loading screen: click to continue
    xdotool type --delay 60 Soak 2>/dev/null || true
    click 320 380 1.5   # name dialog: OK
    # Quick play opens after ten levels won: the player is saved by a clean close, given
    # fifteen and the game started again.
    kill -TERM "$gamepid" 2>/dev/null || true
    wait "$gamepid" 2>/dev/null || true
    for progress in "$data/Lanternvale Divarir/profiles"/*/progress; do
        [ -e "$progress" ] && "$game/lvtool" progress mark-won "$progress" --levels 15 >/dev/null
    done
    iconv -f utf-16le -t utf-8 "$data/Lanternvale Divarir/log.txt" >"$out/first-log.txt" 2>/dev/null || true
    start_game
    follow_wrapper
    sleep 6
    click 400 500 2     # loading screen
fi

# The start (and in the game the restart) is over: from here the clock and the memory
# samples count.
start=$(date +%s)
end=$((start + minutes * 60))
(
    while alive; do
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$gamepid/status" 2>/dev/null || true)
        [ -n "$rss" ] && echo "$(($(date +%s) - start)),$rss" >>"$csv"
        sleep 10
    done
) &
pids+=($!)

game_round() {
    # Whatever a slow step left open, the round starts at the title.
    leave_level
    leave_land
    click 583 572 1     # Options
    click 490 470 1.5   # Credits
    click 400 470 1     # Credits: Close
    click 310 470 1     # Options: Close
    click 661 62 1      # Change: players dialog
    click 570 340 1     # Cancel
    click 510 60 1.5    # trophy: high scores
    click 400 535 1     # Close
    adventure
    for _ in $(seq 40); do
        click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
    done
    [ "$rounds" = 1 ] && shot level
    leave_level
    leave_land
    key alt+Return      # windowed
    sleep 1
    [ "$rounds" = 1 ] && shot windowed
    adventure           # in the window
    for _ in $(seq 15); do
        click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
    done
    leave_level
    leave_land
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
    # Quick play: a level of the page, played a while, left through the in-game menu.
    tap mainmenu 4 3    # Quick Play
    [ "$rounds" = 1 ] && shot quickplay
    if has quickplay 9; then
        click 108 $((141 + 155 * (rounds % 3))) 1
        tap quickplay 9 4 # Play
        for _ in $(seq 20); do
            click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
        done
        [ "$rounds" = 1 ] && shot quickplay-level
        leave_level       # back to quick play
        tap quickplay 8 1.5 # the next page
        tap quickplay 6 2.5 # Main Menu
    fi
}

editor_round() {
    answer_boxes
    click 677 223 0.5   # the sphere tool
    for _ in $(seq 6); do
        click $((RANDOM % 560 + 45)) $((RANDOM % 510 + 45)) 0.3
    done
    for _ in $(seq 6); do
        key ctrl+z
    done
    answer_boxes
    [ "$rounds" = 1 ] && shot editor
    key F9              # test play
    sleep 3
    answer_boxes
    for _ in $(seq 20); do
        click $((RANDOM % 620 + 10)) $((RANDOM % 580 + 10)) 0.25
    done
    [ "$rounds" = 1 ] && shot test-play
    leave_level         # back to the editor
    answer_boxes
    key Next            # the next level, and back
    key Prior
    answer_boxes
}

rounds=0
while alive && [ "$(date +%s)" -lt "$end" ]; do
    rounds=$((rounds + 1))
    if [ "$mode" = game ]; then
        game_round
    else
        editor_round
    fi
    round_sample "$rounds"
done
shot last

died=0
if alive; then
    kill "$gamepid" 2>/dev/null || true
    wait "$gamepid" 2>/dev/null || true
else
    died=1
    exit_code=0
    wait "$gamepid" 2>/dev/null || exit_code=$?
fi
sleep 0.5

log="$data/Lanternvale Divarir/log.txt"
iconv -f utf-16le -t utf-8 "$log" >"$out/log.txt" 2>/dev/null || : >"$out/log.txt"
# Harmless at start-up: no profile yet in a fresh data folder, and no sound device
# under the dummy audio driver.
grep -iE 'fail|error|missing' "$out/log.txt" |
    grep -vE "file 'profiles.txt' is either not found or invalid|SQUALL_ERROR_NO_SOUND|invalid current profile index" \
        >"$out/errors.txt" || true

# The slope of the round ends, and for comparison the one of every sample, over the
# same stretch of the run.
read -r slope samples from_s first last < <(awk -F, -v warm=180 'NR > 1 { n++; t[n] = $2; r[n] = $3 }
    END {
        from = t[n] / 2; if (from < warm) from = warm
        k = 0; for (i = 1; i <= n; i++) if (t[i] >= from) k++
        if (k < 3) k = n < 3 ? n : 3
        s = 0; sx = sy = sxx = sxy = 0
        for (i = n - k + 1; i <= n; i++) { sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i] }
        if (k > 1 && k * sxx - sx * sx != 0) s = (k * sxy - sx * sy) / (k * sxx - sx * sx) * 60
        printf "%.1f %d %d %d %d\n", s, k, (k ? t[n - k + 1] : 0), (k ? r[n - k + 1] : 0), r[n] }' "$rounds_csv")
raw_slope=$(awk -F, -v from="$from_s" 'NR > 1 && $1 >= from { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
    END { s = 0; if (n > 1 && n * sxx - sx * sx != 0) s = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 60
          printf "%.1f\n", s }' "$csv")
peak=$(awk -F, 'NR > 1 && $2 > m {m = $2} END {print m + 0}' "$csv")

echo "soak ($mode): $rounds rounds in $minutes min; the last $samples rounds from ${from_s}s compared"
echo "memory at the round ends: ${first} KB then ${last} KB, slope ${slope} KB/min (limit ${max_slope_kb});" \
    "every sample from ${from_s}s: ${raw_slope} KB/min; peak ${peak} KB"
echo "files: $csv, $rounds_csv, $out/log.txt, $out/*.png"
status=0
if [ "$died" = 1 ]; then
    echo "FAIL: the game died with status $exit_code in round $rounds (see $out/game.out); the log ends:"
    tail -n 8 "$out/log.txt" | sed 's/^/  /'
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
[ "$samples" -ge 3 ] || echo "warning: fewer than three rounds: no slope"
[ "$status" = 0 ] && echo "soak: OK"
exit "$status"
