#!/usr/bin/env bash
# Tries the README on a fresh Debian minimal system, as a new user would:
# makes one with debootstrap, copies this tree in, and runs there in order
# `scripts/setup.sh run`, `scripts/setup.sh test` and the package build
# (apt-get build-dep, dpkg-buildpackage, lintian, apt install, the installed
# program, its autopkgtest). Prints what each step installed and how long it took.
#   scripts/fresh-debian.sh RELEASE [package]
#     RELEASE: bookworm, trixie, forky, sid, ...; "package": the package
#     route alone, on a system that has had nothing else
# As root. The mirror is the Debian one this machine's apt uses (MIRROR=URL
# chooses another). The system lives in DIR (default
# /var/tmp/duravari-fresh-RELEASE), made anew each time and removed at the
# end unless KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."

release=${1:-}
route=${2:-all}
if [ -z "$release" ] || { [ "$route" != all ] && [ "$route" != package ]; }; then
    echo "usage: $0 RELEASE [package]   (RELEASE: bookworm, trixie, forky, ...)" >&2
    exit 2
fi
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
dir=${DIR:-/var/tmp/duravari-fresh-$release}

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
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then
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

start=$(date +%s)
echo "=== debootstrap --variant=minbase $release $dir $mirror ${script[*]}"
debootstrap --variant=minbase "$release" "$dir" "$mirror" "${script[@]}" >"$dir.debootstrap.log" 2>&1 ||
    { tail -n 20 "$dir.debootstrap.log"; exit 1; }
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
summary+=("$(printf '%-34s %5d s  %4d packages in all' "debootstrap $release" \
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

if [ "$route" = all ]; then
    step "setup.sh run (no display)" in_chroot './scripts/setup.sh run'
    # shellcheck disable=SC2016 # for the shell in the chroot
    step "README: build/duravari --query" in_chroot 'out=$(build/duravari --query February 29 2000)
        echo "$out"; [ "$out" = "Was/is/will be a Tuesday." ]'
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

echo "=== Debian $release ($(cat "$dir/etc/debian_version")), $(nproc) cores:"
printf '%s\n' "${summary[@]}"
echo "PASS: the README ($route) on a fresh $release system"
