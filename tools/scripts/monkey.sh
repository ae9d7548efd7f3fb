#!/usr/bin/env bash
# A random player on every screen of the game built with the address and undefined-
# behaviour sanitizers (see monkey.py for what it does and what counts as a failure).
#   tools/scripts/monkey.sh [--game|--editor] MINUTES [SEED]
# Without --game or --editor both runs happen, one after the other, each MINUTES long:
# the game, then the game started with -editor. SEED (default: from the clock) decides
# every input; a failure prints it with the last 50 inputs, and the same seed gives the
# same decisions again. LV_MONKEY_BUILD names an existing sanitized build folder to use
# as it is (./test --sanitize passes its own); otherwise build-monkey/ is configured
# and built. Output: <build>/monkey/<mode>/, or LV_MONKEY_OUT/<mode>/: the game's output,
# its log, every input (inputs.txt), the views reached (views.txt), screenshots.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

modes=(game editor)
case "${1:-}" in
--game | --editor)
    modes=("${1#--}")
    shift
    ;;
esac
minutes="${1:?usage: monkey.sh [--game|--editor] MINUTES [SEED]}"
seed="${2:-$(($(date +%s) % 100000))}"

if [ -n "${LV_MONKEY_BUILD:-}" ]; then
    dir="$LV_MONKEY_BUILD"
    [ -x "$dir/game/lanternvale" ] || {
        echo "LV_MONKEY_BUILD=$dir holds no game/lanternvale" >&2
        exit 1
    }
    grep -q '^LV_SANITIZE:BOOL=ON' "$dir/CMakeCache.txt" 2>/dev/null ||
        echo "warning: $dir is not a sanitized build" >&2
else
    lv_install_missing "${LV_PACKAGES[@]}" "${LV_TEST_PACKAGES[@]}"
    dir="$LV_ROOT/build-monkey"
    lv_build "$dir" -DCMAKE_BUILD_TYPE=Debug -DLV_SANITIZE=ON -DLV_BUILD_BENCH=OFF -DLV_BUILD_TESTS=OFF
fi
for tool in Xvfb xdotool openbox import xmessage python3; do
    command -v "$tool" >/dev/null || {
        echo "the monkey needs $tool (packages xvfb, xdotool, openbox, imagemagick, x11-utils, python3)" >&2
        exit 1
    }
done

status=0
for mode in "${modes[@]}"; do
    python3 "$LV_ROOT/tools/scripts/monkey.py" "$dir" "$mode" "$((minutes * 60))" "$seed" "${LV_MONKEY_OUT:-$dir/monkey}/$mode" ||
        status=1
done
exit "$status"
