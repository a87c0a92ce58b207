#!/usr/bin/env bash
# Runs one of the README's commands (default: make test) in a fresh clone of
# this repository's HEAD inside a minimal Debian 12 that has nothing but git
# and make added: what a new machine goes through. Not part of make test: it
# takes many minutes and downloads a few hundred Debian packages.
#
#   sudo scripts/check-fresh-debian.sh ['make run-or-test command']
#
# Needs root (debootstrap, chroot, bind mounts) and the network. The bare
# root is built once with `debootstrap --variant=minbase bookworm` and kept
# as a tarball in $NODREL_FRESH_CACHE (default ${TMPDIR:-/tmp}/nodrel-fresh-debian);
# every run unpacks it anew. The run's output is in run.log beside it.
set -euo pipefail

command="${1:-make test}"
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse HEAD)
cache=${NODREL_FRESH_CACHE:-${TMPDIR:-/tmp}/nodrel-fresh-debian}
root="$cache/root"
tarball="$cache/bookworm-minbase.tar"
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
mounts=(proc sys dev dev/pts)

[ "$(id -u)" -eq 0 ] || { echo "fresh: run as root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null

unmount() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -l "$root/${mounts[i]}" 2>/dev/null || true
    done
}
trap unmount EXIT

mkdir -p "$cache"
unmount
rm -rf "$root"
mkdir -p "$root"
if [ ! -s "$tarball" ]; then
    echo "fresh: building a minimal Debian 12 (once; log: $cache/debootstrap.log)"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1
    chroot "$root" apt-get update -qq
    chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make >/dev/null
    tar -C "$root" -cf "$tarball" .
else
    tar -C "$root" -xf "$tarball"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Certificate authorities this machine added to its own (a TLS-inspecting
# proxy's, say) are needed to reach the npm registry from inside as well.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" sh -c 'command -v update-ca-certificates >/dev/null || exit 0; update-ca-certificates >/dev/null'
fi
for m in "${mounts[@]}"; do
    mount --bind "/$m" "$root/$m"
done

git clone -q "$repo" "$root/root/nodrel"
git -C "$root/root/nodrel" checkout -q "$commit"
echo "fresh: running '$command' on $(git -C "$repo" log -1 --format='%h %s' "$commit")"
echo "fresh: log in $cache/run.log"
start=$(date +%s)
status=0
# Nothing of this session (display, paths, settings) reaches the bare machine.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/nodrel && $command" >"$cache/run.log" 2>&1 || status=$?
echo "fresh: exit status $status after $(($(date +%s) - start)) s"
tail -n 20 "$cache/run.log"
exit "$status"
