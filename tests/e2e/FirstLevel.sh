#!/usr/bin/env bash
# End-to-end: the first start through a real X window (see FirstLevel.py).
# Usage: LV_E2E=1 FirstLevel.sh BUILD_DIR. Exits 77 (skipped) when the X tools are missing.
set -u
build=${1:?usage: FirstLevel.sh BUILD_DIR}
# Opt-in for now: the player's chains guess the game's link graph from sphere places and
# miss the last rims in about one run of three.
if [ "${LV_E2E:-0}" != 1 ]; then
    echo "SKIP: set LV_E2E=1 to run the end-to-end test"
    exit 77
fi
for tool in Xvfb xdotool python3 import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if [ ! -x "$build/game/lanternvale" ] || [ ! -x "$build/game/lvtool" ]; then
    echo "FAIL: $build/game holds no game or lvtool"
    exit 1
fi
exec python3 "$(dirname "$0")/FirstLevel.py" "$build"
