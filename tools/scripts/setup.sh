#!/usr/bin/env bash
# Shared set-up for ./play and ./test: installs the Debian packages that are missing
# (never reinstalls what is there), then configures and builds with CMake + Ninja.
set -euo pipefail

LV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

LV_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev
    libpng-dev libjpeg62-turbo-dev zlib1g-dev
    libcairo2-dev libfreetype-dev fonts-dejavu-core
    libvorbis-dev libogg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libegl1 libegl-mesa0 libgl1-mesa-dri libgbm1
)
LV_TEST_PACKAGES=(xvfb xdotool x11-utils vorbis-tools)
# Only for tools/scripts/fuzz.sh: clang with its libFuzzer and sanitizer runtimes.
LV_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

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
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# lv_build BUILD_DIR [extra cmake args...]
lv_build() {
    local dir="$1"
    shift
    cmake -S "$LV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
