#!/usr/bin/env bash
# End-to-end: the level editor through a real X window (see Editor.py).
# Usage: Editor.sh BUILD_DIR. Fails, naming the tool, when one of the X tools is missing.
set -u
build=${1:?usage: Editor.sh BUILD_DIR}
for tool in Xvfb openbox xdotool import python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is not installed (./test installs xvfb, openbox, xdotool, imagemagick and python3)"
        exit 1
    fi
done
if [ ! -x "$build/game/lanternvale" ] || [ ! -x "$build/game/lvtool" ]; then
    echo "FAIL: $build/game holds no game or lvtool"
    exit 1
fi
exec python3 "$(dirname "$0")/Editor.py" "$build"
