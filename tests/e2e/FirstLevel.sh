#!/usr/bin/env bash
# End-to-end: the first start through a real X window (see FirstLevel.py).
# Usage: FirstLevel.sh BUILD_DIR. The README's test command installs the X tools; a
# missing one fails the test rather than hiding it.
set -u
build=${1:?usage: FirstLevel.sh BUILD_DIR}
missing=()
for tool in Xvfb xdotool openbox import python3; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: the end-to-end test needs ${missing[*]} (packages xvfb, xdotool, openbox, imagemagick, python3)"
    exit 1
fi
if [ ! -x "$build/game/lanternvale" ] || [ ! -x "$build/game/lvtool" ]; then
    echo "FAIL: $build/game holds no game or lvtool"
    exit 1
fi
exec python3 "$(dirname "$0")/FirstLevel.py" "$build"
