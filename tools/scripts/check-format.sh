#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the repository's .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inc')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/lv-format.$$; then
    grep "error:" /tmp/lv-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /' >&2
    rm -f /tmp/lv-format.$$
    echo "Run clang-format -i on the files above." >&2
    exit 1
fi
rm -f /tmp/lv-format.$$
echo "Formatting: ${#files[@]} files match .clang-format"
