#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop needs of it.
set -euo pipefail
build="$1"
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "FAIL: $tool is not installed (./test installs desktop-file-utils and appstream)"; exit 1; }
done
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
p="$root/usr"
id=games.lanternhollow.Lanternvale
for f in bin/lanternvale lib/lanternvale/lanternvale lib/lanternvale/system/game.ini lib/lanternvale/system/levels \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/lanternvale.6 \
    share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
    [ -e "$p/$f" ] || { echo "missing: $f"; exit 1; }
done
ls "$p/lib/lanternvale/gfx" | grep -q . || { echo "no pictures installed"; exit 1; }
desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$p/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml"
# The launcher starts the installed game from wherever the tree lies.
"$p/bin/lanternvale" --version | grep -q "^Lanternvale Divarir "
echo "install tree complete"
