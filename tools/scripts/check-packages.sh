#!/usr/bin/env bash
# Checks the Debian packages as a player's system would take them: builds them (cpack in
# BUILD_DIR), runs lintian on them, then installs both with apt-get into a minimal Debian 12
# root (debootstrap, as fresh-debian.sh makes one), runs `lanternvale --version` and a
# headless start as a normal user, and lists every file that start wrote.
#   tools/scripts/check-packages.sh BUILD_DIR [ROOT]
# ROOT must be missing, empty, or a root bootstrapped before. Needs root, lintian and the
# Debian archive (LV_DEBIAN_MIRROR names the mirror, by default deb.debian.org).
set -euo pipefail
{

if [ "$(id -u)" -ne 0 ]; then
    echo "check-packages.sh: needs root (debootstrap, chroot and mounts)" >&2
    exit 1
fi
if [ -z "${LV_CHECK_PACKAGES_NS:-}" ]; then
    LV_CHECK_PACKAGES_NS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
build="$(cd "${1:?usage: check-packages.sh BUILD_DIR [ROOT]}" && pwd)"
mirror="${LV_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
if [ -n "${2:-}" ]; then
    root="$(mkdir -p "$2" && cd "$2" && pwd)"
    remove_root=0
else
    root="$(mktemp -d /var/tmp/lv-check-packages.XXXXXX)"
    chmod 755 "$root" # apt downloads as the user _apt
    remove_root=1
fi
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    if [ "$remove_root" -eq 1 ]; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

echo "== packages"
rm -f "$build"/lanternvale*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/lanternvale*.deb
echo "== lintian -E -I --pedantic (overridden tags shown as O:)"
lintian -E -I --pedantic --show-overrides --tag-display-limit 0 "$build"/lanternvale*.deb |
    sed 's/ \[.*\]$//' | sort | uniq -c
if lintian -E -I --pedantic "$build"/lanternvale*.deb | grep -E '^[EW]:'; then
    echo "lintian: errors or warnings"
    exit 1
fi

if [ ! -e "$root/etc/debian_version" ]; then
    [ -z "$(ls -A "$root")" ] || { echo "check-packages.sh: $root is neither empty nor a root" >&2; exit 1; }
    echo "== debootstrap bookworm into $root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
fi
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
for m in /dev /dev/pts; do
    mount --bind "$m" "$root$m"
    mounted+=("$root$m")
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mkdir -p "$root/tmp/lv-packages"
cp "$build"/lanternvale*.deb "$root/tmp/lv-packages/"
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games "$@"
}
echo "== apt-get install ./lanternvale*.deb"
in_root bash -c 'apt-get update -qq && cd /tmp/lv-packages &&
    DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y -qq ./lanternvale*.deb >/dev/null'
# shellcheck disable=SC2016 # a format for dpkg-query
in_root dpkg-query -W -f='${Package} ${Version} ${Architecture} ${db:Status-Status}\n' lanternvale lanternvale-data
echo "== lanternvale --version"
in_root lanternvale --version
in_root bash -c 'id player >/dev/null 2>&1 || useradd -m player'
echo "== a headless start as the user player, in a network namespace of its own"
in_root touch /tmp/lv-packages/stamp
sleep 1.1
# shellcheck disable=SC2016 # expanded by the inner shell
unshare -n bash -c 'ip link set lo up; chroot "$1" /usr/bin/env -i PATH=/usr/bin:/bin su -l player -c \
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LV_QUIT_AFTER_FRAMES=2000 /usr/games/lanternvale"' _ "$root"
echo "the start ended with status 0"
echo "== written by the start:"
in_root find / -xdev -newer /tmp/lv-packages/stamp -not -path /tmp/lv-packages/stamp -print
log="$root/home/player/.local/share/Lanternvale Divarir/log.txt"
iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r' | grep "content is"
echo "check-packages.sh: done"
}
