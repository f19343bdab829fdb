#!/usr/bin/env bash
# Makes one package of a build with CPack and runs the game from it, as a player would get it.
#   check-package.sh tarball BUILD_DIR VERSION   unpacks the portable tarball into a temporary
#                                                folder and runs the game from there
#   check-package.sh debian BUILD_DIR VERSION    installs the Debian package on this machine, runs
#                                                the installed game, removes the package again
# Each run: `--version`, then 60 frames with a screenshot, which must find the shipped content.
# Exits 77 (a skipped test for CTest) when the Debian package cannot be installed here: not root,
# or a ringburst package is installed already (it is never replaced).
set -euo pipefail

mode="$1"
build="$(cd "$2" && pwd)"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset RINGBURST_ASSETS

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# Runs the game at `$1` from the root folder (so nothing is found relative to the working folder).
run_game() {
    local binary="$1" shown
    shown="$(cd / && "$binary" --version)"
    [ "$shown" = "$version" ] || fail "$binary --version printed '$shown', not '$version'"
    (cd / && "$binary" --frames 60 --seed 1 --screenshot "$work/shot.png" --data-dir "$work/save") \
        >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "$binary --frames 60 failed"; }
    if grep -E "no assets folder|cannot read" "$work/run.log" >&2; then
        fail "$binary did not find its shipped content"
    fi
    [ -s "$work/shot.png" ] || fail "$binary wrote no screenshot"
    echo "check-package: $binary ran 60 frames and wrote a $(stat -c %s "$work/shot.png")-byte screenshot"
}

make_package() {
    cpack -G "$1" -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G $1 failed"; }
}

case "$mode" in
tarball)
    make_package TGZ
    tarball="$(ls "$work"/out/ringburst-*.tar.gz)"
    echo "check-package: $(basename "$tarball"), $(stat -c %s "$tarball") bytes"
    mkdir "$work/unpacked"
    tar -xzf "$tarball" -C "$work/unpacked"
    run_game "$(ls "$work"/unpacked/*/bin/ringburst)"
    ;;
debian)
    if [ "$(id -u)" -ne 0 ]; then
        echo "check-package: skipped: installing the Debian package needs root"
        exit 77
    fi
    # One install at a time on this machine, whichever build runs it.
    exec 9>/tmp/ringburst-check-package.lock
    flock 9
    if dpkg-query -W -f='${Status}' ringburst 2>/dev/null | grep -q 'install ok installed'; then
        echo "check-package: skipped: a ringburst package is installed already and is not replaced"
        exit 77
    fi
    make_package DEB
    deb="$(ls "$work"/out/ringburst_*.deb)"
    echo "check-package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    echo "check-package: Depends: $(dpkg-deb -f "$deb" Depends)"
    trap 'apt-get remove -y -qq --purge -o DPkg::Lock::Timeout=300 ringburst >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 \
        "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install $deb failed"; }
    for file in /usr/bin/ringburst /usr/share/ringburst/BVConfigData.json /usr/share/applications/ringburst.desktop \
        /usr/share/icons/hicolor/48x48/apps/ringburst.png /usr/share/metainfo/ringburst.metainfo.xml \
        /usr/share/man/man6/ringburst.6.gz /usr/share/doc/ringburst/LICENSE; do
        [ -s "$file" ] || fail "the package installed no $file"
    done
    run_game /usr/bin/ringburst
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge -o DPkg::Lock::Timeout=300 ringburst \
        >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove ringburst failed"; }
    [ ! -e /usr/bin/ringburst ] || fail "removing the package left /usr/bin/ringburst"
    echo "check-package: installed, ran and removed"
    ;;
*)
    fail "unknown mode '$mode' (tarball, debian)"
    ;;
esac
