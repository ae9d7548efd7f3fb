#!/usr/bin/env bash
# Shared set-up for ./play and ./test: installs the Debian packages that are missing
# (never reinstalls what is there), then configures and builds with CMake + Ninja.
set -euo pipefail

LV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# The package lists, by purpose. ./play installs the first three, ./test adds the fourth;
# a minimal Debian 12 (debootstrap --variant=minbase) needs nothing else
# (tools/scripts/fresh-debian.sh checks that).
# The compiler and the build tools.
LV_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config)
# The game's libraries, and the Mesa EGL/GL drivers it draws with.
LV_GAME_PACKAGES=(
    libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
    libegl1 libegl-mesa0 libgl1-mesa-dri libgbm1
)
# The content generator: Cairo, FreeType, the Vorbis encoder and the DejaVu fonts it draws
# the text with (the condensed faces are in fonts-dejavu-extra).
LV_CONTENT_PACKAGES=(libcairo2-dev libfreetype-dev libvorbis-dev libogg-dev fonts-dejavu-core fonts-dejavu-extra)
LV_PACKAGES=("${LV_BUILD_PACKAGES[@]}" "${LV_GAME_PACKAGES[@]}" "${LV_CONTENT_PACKAGES[@]}")
# Only for ./test: the test and benchmark libraries; an X server, window manager, input and
# screenshot tools and Python 3 for the end-to-end tests; the Vorbis tools for the sound
# checks; the desktop-file and AppStream validators for the installed tree; clang-format.
LV_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox xdotool imagemagick x11-utils python3
    vorbis-tools desktop-file-utils appstream clang-format
)
# Only for tools/scripts/fuzz.sh: clang with its libFuzzer and sanitizer runtimes.
LV_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Each step prints one line; its full output goes to a log under build/ whose path is
# printed when the step fails.
LV_LOG_DIR="$LV_ROOT/build/logs"

lv_fail() {
    local log="$1"
    echo "  failed; the last lines of $log:" >&2
    tail -n 30 "$log" >&2 || true
    echo "  full output: $log" >&2
    exit 1
}

lv_install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    mkdir -p "$LV_LOG_DIR"
    local log="$LV_LOG_DIR/packages.log"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # Without root, sudo must be there and let this user in; otherwise say what to run.
        if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${#missing[@]} missing packages: ${missing[*]}"
    {
        "${sudo[@]}" apt-get update -qq &&
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1 || lv_fail "$log"
}

# lv_build BUILD_DIR [extra cmake args...]
# Prints the progress in tenths; the content generator and the level proofs are steps of
# the build, so they show up in the same figure.
lv_build() {
    local dir="$1"
    shift
    mkdir -p "$LV_LOG_DIR"
    local log
    log="$LV_LOG_DIR/build-$(basename "$dir").log"
    echo "Configuring $(basename "$dir")/"
    cmake -S "$LV_ROOT" -B "$dir" -G Ninja "$@" >"$log" 2>&1 || lv_fail "$log"
    echo "Building (the content pack and the level set are generated on the first build)"
    if ! cmake --build "$dir" --parallel "$(nproc)" 2>&1 | tee -a "$log" | awk '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            tenth = int(n[1] * 10 / n[2])
            if (tenth > shown) { shown = tenth; printf "  %d%%\n", tenth * 10; fflush() }
        }'; then
        lv_fail "$log"
    fi
    echo "  built"
}
