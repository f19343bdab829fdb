#!/usr/bin/env bash
# Makes one package of a build with CPack and runs the game from it, as a player would get it.
#   check-package.sh tarball BUILD_DIR VERSION   unpacks the portable tarball into a temporary
#                                                folder and runs the game from there
#   check-package.sh debian BUILD_DIR VERSION    installs the Debian package on this machine, runs
#                                                the installed game, removes the package again
#   check-package.sh lintian BUILD_DIR VERSION   Debian's package checker, pedantic: no error and no
#                                                warning; its remaining notes are printed
#   check-package.sh appstream BUILD_DIR VERSION the software centres' validator, pedantic, on the
#                                                package's tree (metainfo, desktop entry, icons)
#   check-package.sh reproducible BUILD_DIR VERSION SOURCE_DIR
#                                                builds the game and its packages from two copies of
#                                                the source in two folders: the bytes must be equal
# Each run of the game: `--version`, then 60 frames with a screenshot, which must find the shipped
# content. Exits 77 (a skipped test for CTest) when the Debian package cannot be installed here:
# not root, or a ringburst package is installed already (it is never replaced).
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
    [ "$shown" = "ringburst $version" ] || fail "$binary --version printed '$shown', not 'ringburst $version'"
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
    run_game "$(ls "$work"/unpacked/*/games/ringburst)"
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
    for file in /usr/games/ringburst /usr/share/ringburst/BVConfigData.json /usr/share/applications/ringburst.desktop \
        /usr/share/icons/hicolor/48x48/apps/ringburst.png /usr/share/metainfo/org.ringburst.ringburst.metainfo.xml \
        /usr/share/man/man6/ringburst.6.gz /usr/share/doc/ringburst/copyright /usr/share/doc/ringburst/changelog.gz; do
        [ -s "$file" ] || fail "the package installed no $file"
    done
    run_game /usr/games/ringburst
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge -o DPkg::Lock::Timeout=300 ringburst \
        >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove ringburst failed"; }
    [ ! -e /usr/games/ringburst ] || fail "removing the package left /usr/games/ringburst"
    echo "check-package: installed, ran and removed"
    ;;
lintian)
    command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps installs it)"
    make_package DEB
    deb="$(ls "$work"/out/ringburst_*.deb)"
    # lintian refuses to run as root without this, and it reads nothing but the package.
    if ! lintian --pedantic --display-info --display-experimental --show-overrides --allow-root --fail-on error,warning "$deb" \
        >"$work/lintian.log" 2>&1; then
        cat "$work/lintian.log" >&2
        fail "lintian found errors or warnings in $(basename "$deb")"
    fi
    # The notes left are printed, never silently accepted: those overridden carry their reason in
    # packaging/lintian-overrides.
    cat "$work/lintian.log"
    echo "check-package: lintian --pedantic: no error, no warning in $(basename "$deb")"
    ;;
appstream)
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/install-deps installs it)"
    make_package DEB
    mkdir "$work/tree"
    dpkg-deb -x "$(ls "$work"/out/ringburst_*.deb)" "$work/tree"
    appstreamcli validate-tree --pedantic --no-net --explain "$work/tree" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree --pedantic failed"; }
    cat "$work/appstream.log"
    echo "check-package: appstreamcli validate-tree --pedantic passed"
    ;;
reproducible)
    source="$(cd "$4" && pwd)"
    export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}"
    # Two folders of different names and depths, each with a copy of the source as it is now
    # (committed or not), both copied before either is built so that they hold the same files,
    # then built as scripts/build game builds the packaged game.
    sides=(one "second/with a longer name")
    mkdir -p "$work/one/ringburst"
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$work/one/ringburst"
    mkdir -p "$work/${sides[1]}"
    cp -a "$work/one/ringburst" "$work/${sides[1]}/ringburst"
    for side in "${sides[@]}"; do
        copy="$work/$side/ringburst"
        cmake -S "$copy" -B "$copy/build" -DCMAKE_BUILD_TYPE=Release -DRINGBURST_ASSERTS=ON -DRINGBURST_HARDEN=ON \
            -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure failed"; }
        cmake --build "$copy/build" -j "${JOBS:-4}" >"$work/build.log" 2>&1 ||
            { tail -40 "$work/build.log" >&2; fail "the build in $copy failed"; }
        cpack -G "DEB;TGZ" -B "$work/$side/out" --config "$copy/build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
            { cat "$work/cpack.log" >&2; fail "cpack in $copy failed"; }
    done
    status=0
    for package in "ringburst_${version}_amd64.deb" "ringburst-${version}-x86_64.tar.gz"; do
        if cmp "$work/one/out/$package" "$work/${sides[1]}/out/$package"; then
            echo "check-package: $package is the same in both folders ($(stat -c %s "$work/one/out/$package") bytes)"
        else
            status=1
        fi
    done
    if [ "$status" -ne 0 ]; then
        for side in "${sides[@]}"; do
            mkdir -p "$work/$side/tree"
            dpkg-deb -x "$work/$side/out/ringburst_${version}_amd64.deb" "$work/$side/tree"
        done
        diff -r "$work/one/tree" "$work/${sides[1]}/tree" >&2 || true
        echo "check-package: the second binary names its build folder $(grep -c -a -F "$work" \
            "$work/${sides[1]}/tree/usr/games/ringburst" || true) times" >&2
        fail "two builds from two folders differ"
    fi
    ;;
*)
    fail "unknown mode '$mode' (tarball, debian, lintian, appstream, reproducible)"
    ;;
esac
