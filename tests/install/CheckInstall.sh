#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop and a distribution
# need of it: Debian's games layout, the desktop entry, icons, AppStream metadata, the
# compressed man page and changelog, the copyright files; then starts the installed game
# headless and checks that it found its content in its install folder and wrote nothing
# into the tree.
set -euo pipefail
build="$1"
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "FAIL: $tool is not installed (./test installs desktop-file-utils and appstream)"; exit 1; }
done
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
p="$root/dest/usr"
id=games.lanternhollow.lanternvale
data=share/games/lanternvale
for f in games/lanternvale libexec/lanternvale/lvtool "$data/system/game.ini" "$data/system/levels" \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/lanternvale.6.gz \
    share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
    share/doc/lanternvale/copyright share/doc/lanternvale/changelog.gz \
    share/doc/lanternvale-data/copyright share/doc/lanternvale-data/changelog.gz \
    share/lintian/overrides/lanternvale-data; do
    [ -e "$p/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -n "$(find "$p/$data/gfx" -name '*.png' -print -quit)" ] || { echo "no pictures installed"; exit 1; }
# Nothing of the old layout: no executables or pictures under lib, no launcher script.
if [ -e "$p/lib/lanternvale" ] || [ -e "$p/bin" ]; then
    echo "files left in lib/lanternvale or bin"
    exit 1
fi

desktop-file-validate "$p/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$p/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml"
# One name for the launcher, the metadata, the icon and the window.
grep -q "^StartupWMClass=$id\$" "$p/share/applications/$id.desktop" || { echo "StartupWMClass is not $id"; exit 1; }
grep -q "^Icon=$id\$" "$p/share/applications/$id.desktop" || { echo "Icon is not $id"; exit 1; }
grep -q "<id>$id</id>" "$p/share/metainfo/$id.metainfo.xml" || { echo "the AppStream id is not $id"; exit 1; }
grep -q "<release version=\"$("$p/games/lanternvale" --version | awk '{print $NF}')\"" \
    "$p/share/metainfo/$id.metainfo.xml" || { echo "the AppStream releases lack this version"; exit 1; }
# The man page lists the keys; the changelog is Debian's form, newest entry this version.
gzip -dc "$p/share/man/man6/lanternvale.6.gz" | grep -q '^\.SH KEYS' || { echo "the man page has no KEYS"; exit 1; }
gzip -dc "$p/share/doc/lanternvale/changelog.gz" | head -n 1 |
    grep -qE '^lanternvale \([0-9][^)]*\) unstable; urgency=medium$' || { echo "the changelog's first line"; exit 1; }
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$p/share/doc/lanternvale/copyright" || { echo "the copyright file is not machine-readable"; exit 1; }

"$p/games/lanternvale" --version | grep -q "^Lanternvale Divarir "

# A headless start of the installed game: the content comes from share/games, and only
# the XDG data folder is written.
before="$(find "$root/dest" -printf '%p %s %T@\n' | sort)"
home="$root/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="$home/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LV_QUIT_AFTER_FRAMES=30 \
    LANTERNVALE_DATA_DIR='' "$p/games/lanternvale" 2>/dev/null
log="$home/data/Lanternvale Divarir/log.txt"
[ -f "$log" ] || { echo "the installed game wrote no log"; exit 1; }
iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r' | grep -q "the content is in the install folder: $p/$data\$" ||
    { echo "the installed game did not use its install folder:"; iconv -f UTF-16 -t UTF-8 "$log" | grep content; exit 1; }
after="$(find "$root/dest" -printf '%p %s %T@\n' | sort)"
[ "$before" = "$after" ] || { echo "the game wrote into its install tree:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "install tree complete"
