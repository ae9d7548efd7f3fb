#!/usr/bin/env bash
# Checks the README's two commands on a minimal Debian 12, as a new player would run them:
# bootstraps a bookworm root (debootstrap --variant=minbase) into DIR or a temporary folder,
# clones this checkout's committed HEAD into it, then runs, inside, ./play (headless),
# ./test and ./play again, and reports each one's result and time.
#   tools/scripts/fresh-debian.sh [DIR]
# DIR must be missing, empty, or a root bootstrapped before (then only the clone is new).
# Needs root and the Debian archive; LV_DEBIAN_MIRROR names the mirror (by default the one
# apt uses here). ./test never runs this.
set -euo pipefail
# The whole script is one block, read before it starts: editing the file while a check
# runs cannot change the running one.
{

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-debian.sh: needs root (debootstrap, chroot and mounts)" >&2
    exit 1
fi
# Its own mount namespace with private propagation: nothing mounted into the root can reach
# the host's /dev, and the mounts go when the namespace goes, however the script ends.
if [ -z "${LV_FRESH_DEBIAN_NS:-}" ]; then
    LV_FRESH_DEBIAN_NS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"

# The mirror apt uses on this machine, from a one-line or a deb822 source.
host_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] || continue
        grep -hoE '^(deb|URIs:)[[:space:]]+(\[[^]]*\][[:space:]]+)?https?://[^[:space:]]+/debian/?([[:space:]]|$)' "$f" |
            grep -oE 'https?://[^[:space:]]+' | head -n 1
    done | head -n 1
}
mirror="${LV_DEBIAN_MIRROR:-$(host_mirror)}"
mirror="${mirror:-http://deb.debian.org/debian}"

if ! command -v debootstrap >/dev/null 2>&1; then
    echo "Installing debootstrap"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

if [ -n "${1:-}" ]; then
    root="$(mkdir -p "$1" && cd "$1" && pwd)"
    remove_root=0
else
    root="$(mktemp -d /var/tmp/lv-fresh-debian.XXXXXX)"
    remove_root=1
fi
log_dir="$(mktemp -d /tmp/lv-fresh-debian-logs.XXXXXX)"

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

mount_in() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
}

# stage NAME COMMAND...: runs the command with its output in the log, prints the result and time.
results=()
stage() {
    local name="$1" start rc
    shift
    start=$(date +%s)
    echo "== $name"
    set +e
    "$@" 2>&1 | tee "$log_dir/$name.log"
    rc=${PIPESTATUS[0]}
    set -e
    local took=$(($(date +%s) - start))
    local verdict=passed
    [ "$rc" -eq 0 ] || verdict="FAILED (exit $rc)"
    results+=("$(printf '%-11s %-18s %4d min %02d s' "$name" "$verdict" $((took / 60)) $((took % 60)))")
    echo "== $name: $verdict in ${took} s"
    return "$rc"
}

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

report() {
    echo
    echo "Minimal Debian 12 root: $root (mirror $mirror), logs in $log_dir"
    printf '  %s\n' "${results[@]}"
}

if [ -e "$root/etc/debian_version" ]; then
    echo "Using the root bootstrapped before in $root"
elif [ -n "$(ls -A "$root")" ]; then
    echo "fresh-debian.sh: $root is neither empty nor a bootstrapped root" >&2
    exit 1
else
    stage bootstrap debootstrap --variant=minbase bookworm "$root" "$mirror" || {
        report
        exit 1
    }
fi
if [ -e "$root/root/lanternvale" ]; then
    echo "fresh-debian.sh: $root/root/lanternvale exists already; give a fresh root" >&2
    exit 1
fi

mount_in proc /proc -t proc
mount_in /dev /dev --bind
mount_in /dev/pts /dev/pts --bind
mount_in shm /dev/shm -t tmpfs
mount_in tmp /tmp -t tmpfs
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# Only what is committed goes in, as a clone from the server would bring it.
git clone -q --no-hardlinks "$repo" "$root/root/lanternvale"
echo "Cloned $(git -C "$root/root/lanternvale" log -1 --format='%h %s')"

# ./play first, as a new player would: it must install none of the test-only packages.
# Then ./test, and ./play once more in the build folder ./test has used.
play='cd /root/lanternvale && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LV_QUIT_AFTER_FRAMES=2000 ./play'
# ./play may bring a test package in as a dependency of the game's (python3 comes with
# the GLib tools behind Cairo's headers); apt marks those automatic. None may be asked for.
no_test_packages() {
    local list installed auto asked
    # shellcheck disable=SC2016 # expanded by the inner shell
    list=$(bash -c 'source "$1/tools/scripts/setup.sh" && echo "${LV_TEST_PACKAGES[*]}"' _ "$root/root/lanternvale")
    # shellcheck disable=SC2016,SC2086 # a format for dpkg-query; the list splits into names
    installed=$(in_root dpkg-query -W -f='${Package} ${db:Status-Status}\n' $list 2>/dev/null |
        awk '$2 == "installed" { print $1 }')
    # shellcheck disable=SC2086
    auto=$( [ -z "$installed" ] || in_root apt-mark showauto $installed)
    asked=$(comm -23 <(echo "$installed" | sort -u | sed '/^$/d') <(echo "$auto" | sort -u | sed '/^$/d'))
    if [ -n "$asked" ]; then
        echo "./play installed test-only packages:" $asked
        return 1
    fi
    echo "./play asked for none of the test-only packages ($list)"
    [ -z "$auto" ] || echo "  installed as dependencies of the game's packages:" $auto
}
status=0
stage play in_root bash -c "$play" || status=1
stage play-only no_test_packages || status=1
stage test in_root bash -c 'cd /root/lanternvale && ./test' || status=1
stage play-again in_root bash -c "$play" || status=1
report
exit "$status"
}
