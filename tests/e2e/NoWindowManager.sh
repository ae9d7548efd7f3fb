#!/usr/bin/env bash
# End-to-end: a first start (full screen) on X servers whose window manager does not carry
# out full screen (see NoWindowManager.py).
# Usage: NoWindowManager.sh BUILD_DIR. Fails, naming the tool, when one of the X tools is missing.
set -u
build=${1:?usage: NoWindowManager.sh BUILD_DIR}
for tool in Xvfb xdotool xprop import python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is not installed (./test installs xvfb, x11-utils, xdotool, imagemagick and python3)"
        exit 1
    fi
done
if [ ! -x "$build/game/lanternvale" ]; then
    echo "FAIL: $build/game holds no game"
    exit 1
fi
exec python3 "$(dirname "$0")/NoWindowManager.py" "$build"
