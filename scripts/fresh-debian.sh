#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Tries the README on a fresh Debian minimal system, as a new user would:
# makes one with debootstrap, copies this tree in, and runs there in order
# `scripts/setup.sh run`, `scripts/setup.sh test` and the package build
# (apt-get build-dep, dpkg-buildpackage, lintian, apt install, the installed
# program, its autopkgtest). Prints what each step installed and how long it took.
#   scripts/fresh-debian.sh RELEASE [ARCH] [all|package|unit]
#     RELEASE: bookworm, trixie, forky, sid, ...
#     ARCH: a Debian architecture (i386, arm64, s390x, ...); this machine's
#       by default. One the kernel cannot run (arm64 on amd64) runs through
#       qemu-user-static, registered with the kernel here if it is not yet
#     all: every step (the default); package: the package route alone, on a
#       system that has had nothing else; unit: `setup.sh run`, the --query
#       example and the unit tests (`ctest -L unit`), the quick route for a
#       slow or emulated architecture
#   The words all, package and unit are never architectures, so
#   `scripts/fresh-debian.sh bookworm package` is the package route on this
#   machine's architecture and `scripts/fresh-debian.sh bookworm i386 unit`
#   the unit route on i386.
# As root. The mirror is the Debian one this machine's apt uses (MIRROR=URL
# chooses another). The system lives in DIR (default
# /var/tmp/duravari-fresh-RELEASE, or -RELEASE-ARCH for another
# architecture), made anew each time and removed at the end unless KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 RELEASE [ARCH] [all|package|unit]   (RELEASE: bookworm, trixie, ...;" \
        "ARCH: i386, arm64, ...)" >&2
    exit 2
}
release=${1:-}
[ -n "$release" ] || usage
shift
host_arch=$(dpkg --print-architecture)
arch=$host_arch
route=all
if [ $# -gt 0 ] && ! [[ $1 =~ ^(all|package|unit)$ ]]; then
    [[ $1 =~ ^[a-z0-9]+$ ]] || usage
    arch=$1
    shift
fi
if [ $# -gt 0 ]; then
    [[ $1 =~ ^(all|package|unit)$ ]] || usage
    route=$1
    shift
fi
[ $# -eq 0 ] || usage
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
if [ "$arch" = "$host_arch" ]; then
    dir=${DIR:-/var/tmp/duravari-fresh-$release}
else
    dir=${DIR:-/var/tmp/duravari-fresh-$release-$arch}
fi

if ! command -v debootstrap >/dev/null; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
fi
# The mirror apt reads Debian from here, not a host name of ours.
# shellcheck disable=SC2016 # apt's format, not the shell's
mirror=${MIRROR:-$(apt-get indextargets --format '$(LABEL) $(REPO_URI)' 2>/dev/null |
    awk '$1 == "Debian" { print $2; exit }')}
[ -n "$mirror" ] || { echo "$0: no Debian mirror in apt's sources: give MIRROR=URL" >&2; exit 1; }
# A debootstrap older than the release has no script of its own for it;
# testing and unstable share sid's.
script=()
[ -e "/usr/share/debootstrap/scripts/$release" ] || script=(/usr/share/debootstrap/scripts/sid)

unmount() {
    local m
    for m in dev sys proc; do
        if mountpoint -q "$dir/$m"; then umount -R "$dir/$m" || umount -lR "$dir/$m"; fi
    done
}
remove() {
    unmount
    # Never through a mount that is still there.
    if findmnt -rn -o TARGET | grep "^$dir/" >/dev/null; then
        echo "$0: $dir still has mounts; not removed" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}
finish() {
    local code=$?
    if [ "${KEEP:-0}" = 1 ]; then unmount; echo "kept: $dir"; else remove || true; fi
    exit "$code"
}
[ ! -e "$dir" ] || remove
trap finish EXIT

summary=()
# shellcheck disable=SC2016 # dpkg-query's format, not the shell's
count() { chroot "$dir" dpkg-query -W -f='${db:Status-Status}\n' | grep -c '^installed$'; }
step() { # title, command...
    local title=$1 before start code=0
    shift
    before=$(count)
    start=$(date +%s)
    echo "=== $title"
    "$@" || code=$?
    summary+=("$(printf '%-34s %5d s  %4d packages added  %s' "$title" \
        $(($(date +%s) - start)) $(($(count) - before)) "$([ $code = 0 ] && echo ok || echo "FAILED ($code)")")")
    if [ "$code" != 0 ]; then
        printf '%s\n' "${summary[@]}"
        echo "$0: $title failed on $release" >&2
        exit 1
    fi
}
in_chroot() { # command line, run by bash in the tree's copy
    chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/duravari && $1"
}

# The name qemu-user-static gives an architecture's emulator.
qemu_name() {
    case $1 in
    amd64) echo x86_64 ;; arm64) echo aarch64 ;; armel | armhf) echo arm ;;
    ppc64el) echo ppc64le ;; loong64) echo loongarch64 ;; *) echo "$1" ;;
    esac
}
# Lets the kernel run the architecture's programs through qemu-user-static,
# as systemd-binfmt does at boot, where that is not yet so.
register_emulator() {
    local name conf
    name=$(qemu_name "$arch")
    conf=/usr/lib/binfmt.d/qemu-$name.conf
    if [ ! -e "$conf" ]; then
        apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y qemu-user-static
    fi
    [ -e "$conf" ] || { echo "$0: qemu-user-static has no emulator for $arch" >&2; exit 1; }
    mountpoint -q /proc/sys/fs/binfmt_misc ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    [ -e "/proc/sys/fs/binfmt_misc/qemu-$name" ] || cat "$conf" >/proc/sys/fs/binfmt_misc/register
    echo "$arch runs through qemu-$name (binfmt_misc)"
}

start=$(date +%s)
echo "=== debootstrap --variant=minbase --arch=$arch $release $dir $mirror ${script[*]}"
if [ "$arch" = "$host_arch" ]; then
    debootstrap --variant=minbase "$release" "$dir" "$mirror" "${script[@]}" \
        >"$dir.debootstrap.log" 2>&1 || { tail -n 20 "$dir.debootstrap.log"; exit 1; }
else
    # Another architecture: the packages unpacked here, then configured by
    # the system's own programs, natively (i386 on amd64) or emulated.
    debootstrap --variant=minbase --arch="$arch" --foreign "$release" "$dir" "$mirror" \
        "${script[@]}" >"$dir.debootstrap.log" 2>&1 || { tail -n 20 "$dir.debootstrap.log"; exit 1; }
    chroot "$dir" /bin/true 2>/dev/null || register_emulator
    chroot "$dir" /debootstrap/debootstrap --second-stage >>"$dir.debootstrap.log" 2>&1 ||
        { tail -n 20 "$dir.debootstrap.log"; exit 1; }
fi
rm -f "$dir.debootstrap.log"
mount -t proc proc "$dir/proc"
mount -t sysfs sysfs "$dir/sys"
mount --rbind /dev "$dir/dev"
mount --make-rslave "$dir/dev"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
# A frozen mirror's testing suite can carry a Release file past its
# Valid-Until date; apt then refuses it.
update=$(chroot "$dir" apt-get update 2>&1 || true)
if grep -q 'is expired' <<<"$update"; then
    echo "The $release Release file on $mirror has expired: apt told to accept it."
    echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/80duravari-expired"
fi
summary+=("$(printf '%-34s %5d s  %4d packages in all' "debootstrap $release $arch" \
    $(($(date +%s) - start)) "$(count)")")

# The tree as a checkout has it (tracked files and new ones, no builds). A
# tree from a tarball, or one without git, is copied minus what .gitignore
# names (its patterns are all of the top folder's, or of any).
mkdir -p "$dir/root/duravari"
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        tar --null -T - -cf - | tar -C "$dir/root/duravari" -xf -
else
    excludes=(--anchored --exclude=./.git)
    while IFS= read -r pattern; do
        case $pattern in '' | '#'*) continue ;; esac
        pattern=${pattern%/}
        if [ "${pattern#/}" != "$pattern" ]; then
            excludes+=(--anchored "--exclude=./${pattern#/}")
        else
            excludes+=(--no-anchored "--exclude=$pattern")
        fi
    done <.gitignore
    tar "${excludes[@]}" -cf - . | tar -C "$dir/root/duravari" -xf -
fi

if [ "$route" = all ] || [ "$route" = unit ]; then
    step "setup.sh run (no display)" in_chroot './scripts/setup.sh run'
    # shellcheck disable=SC2016 # for the shell in the chroot
    step "README: build/duravari --query" in_chroot 'out=$(build/duravari --query February 29 2000)
        echo "$out"; [ "$out" = "Was/is/will be a Tuesday." ]'
fi
if [ "$route" = unit ]; then
    step "setup.sh unit" in_chroot './scripts/setup.sh unit'
    echo "=== Debian $release ($(cat "$dir/etc/debian_version")) $arch, $(nproc) cores:"
    printf '%s\n' "${summary[@]}"
    echo "PASS: the unit route on a fresh $release $arch system"
    exit 0
fi
if [ "$route" = all ]; then
    step "setup.sh test" in_chroot './scripts/setup.sh test'
fi
step "apt-get build-dep ./" in_chroot 'apt-get build-dep -y ./'
step "dpkg-buildpackage -us -uc -b" in_chroot 'dpkg-buildpackage -us -uc -b >../build.log 2>&1 ||
    { tail -n 40 ../build.log; exit 1; }'
[ "$route" = all ] ||
    step "apt-get install lintian" in_chroot 'apt-get install -y --no-install-recommends lintian'
# shellcheck disable=SC2016 # for the shell in the chroot
step "lintian --pedantic" in_chroot 'out=$(lintian --pedantic ../duravari_*.changes 2>&1 |
    grep -v "^running with root privileges" || true); echo "$out"; ! echo "$out" | grep -qE "^[EWP]: "'
step "apt install the package" in_chroot 'apt-get install -y ../duravari_*_*.deb'
# Installed, with no display: its one line and exit code 1.
# shellcheck disable=SC2016 # for the shell in the chroot
step "installed program, no display" in_chroot 'code=0; out=$(duravari 2>&1) || code=$?
    echo "$out"; [ "$code" = 1 ] && [ "$(echo "$out" | wc -l)" = 1 ]'
# shellcheck disable=SC2016 # for the shell in the chroot
step "installed program, --query" in_chroot 'out=$(duravari --query February 29 2000)
    echo "$out"; [ "$out" = "Was/is/will be a Tuesday." ]'
# The package's own tests (debian/tests), as Debian's CI runs them, on the
# system itself.
step "apt-get install autopkgtest" in_chroot 'apt-get install -y --no-install-recommends autopkgtest'
step "autopkgtest" in_chroot 'autopkgtest ../duravari_*_*.deb ./ -- null'

echo "=== Debian $release ($(cat "$dir/etc/debian_version")) $arch, $(nproc) cores:"
printf '%s\n' "${summary[@]}"
echo "PASS: the README ($route) on a fresh $release $arch system"
