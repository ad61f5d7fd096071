#!/usr/bin/env bash
# The Debian package of this build, as a Debian machine takes it: built with CPack, checked by
# lintian, appstreamcli and desktop-file-validate, its dependencies resolved by apt on this
# system, unpacked into a scratch root, and its lodgera started there on a fresh home on the
# offscreen platform: it must make the data folder of a new hotel and keep running.
#
# usage: package_test.sh <build folder> <lintian tags allowed as warnings, one per line>
set -euo pipefail
build=$(readlink -f "$1")
allowed_warnings=$2

if ! command -v dpkg-deb >/dev/null || ! command -v apt-get >/dev/null; then
    echo "SKIP: not a Debian system (no dpkg-deb or apt-get)"
    exit 77
fi

work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL -- "-$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

echo "== cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
debs=("$work"/out/lodgera_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: no package made"; exit 1; }
deb=${debs[0]}
dpkg-deb --info "$deb"

echo "== lintian"
# Lintian warns when it runs as root; its findings are what counts.
lintian --info --display-level ">=info" "$deb" >"$work/lintian.log" 2>&1 || true
grep -v "^running with root privileges" "$work/lintian.log" || true
grep -q "^E: " "$work/lintian.log" && fail "lintian reports errors"
while read -r tag; do
    grep -qxF "$tag" "$allowed_warnings" || fail "lintian warning $tag is not among the justified ones"
done < <(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$work/lintian.log" | sort -u)

echo "== unpack"
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop=$(find "$root/usr/share/applications" -name '*.desktop')
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
[ -n "$desktop" ] || fail "no desktop entry"
[ -n "$metainfo" ] || fail "no AppStream metadata"

echo "== desktop-file-validate $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# The menu entry starts a command of the package and shows an icon of the package.
exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_cmd" ] || fail "the menu entry's command $exec_cmd is not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    dims=$(python3 -c 'import struct,sys; h=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", h[16:24]) if h[:8]==b"\x89PNG\r\n\x1a\n" else "none")' "$png" 2>/dev/null || echo none)
    [ "$dims" = "${size}x${size}" ] || fail "icon $png is not a $size x $size PNG"
done
[ -x "$root/usr/bin/lodgera-downloader" ] || fail "lodgera-downloader does not lead to the program"

echo "== apt-get install --simulate"
if apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 && grep -q "^Inst lodgera " "$work/apt.log"; then
    grep "^Inst " "$work/apt.log"
else
    cat "$work/apt.log"
    fail "the package's dependencies do not resolve"
fi

# Starts a command in a session of its own (so that the program and the helpers it starts are
# stopped together) with $home as its home, and checks after a few seconds that the program still runs,
# in the data folder it made with what a new hotel needs.
#   start_and_check <label> <data folder> <NAME=value>... -- <command>...
start_and_check() {
    local label=$1 data=$2 settings=()
    shift 2
    while [ "$1" != "--" ]; do
        settings+=("$1")
        shift
    done
    shift
    echo "== $label"
    env -i PATH="$root/usr/bin:$PATH" HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "${settings[@]}" \
        setsid "$@" >"$work/hotel.log" 2>&1 &
    pid=$!
    sleep 6
    local program
    program=$(pgrep -s "$pid" -xf "$root/usr/lib/lodgera/hotel" || true)
    if [ -n "$program" ]; then
        local cwd
        cwd=$(readlink "/proc/$program/cwd")
        [ "$cwd" = "$data" ] || fail "$label: the program runs in $cwd, not in its data folder $data"
        echo "the program still runs after 6 s, in $cwd"
    else
        fail "$label: the program does not run 6 s after the start"
        echo "program output:" && sed 's/^/  /' "$work/hotel.log"
    fi
    cmp -s "$data/nofoto.jpg" "$root/usr/share/lodgera/new-hotel/nofoto.jpg" ||
        fail "$label: the new data folder has no placeholder photograph"
    for file in Clients.dat Reservations.dat; do
        [ ! -e "$data/$file" ] || fail "$label: a new hotel starts without $file"
    done
    echo "data folder holds:" && find "$data" -mindepth 1 -printf '  %P\n'
    kill -TERM -- "-$pid" 2>/dev/null || true
    # Until the program has ended (a child of the system's first process may stay a zombie).
    for _ in $(seq 50); do
        if [ -z "$program" ] || ! ps -o stat= -p "$program" 2>/dev/null | grep -q '^[^Z]'; then
            break
        fi
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

home="$work/home"
# An entry of "Spouštět při startu PC" left by an older program: the installed one writes it
# again at start-up, to start through lodgera on its data folder.
autostart="$home/.config/autostart/Lodgera.desktop"
mkdir -p "$(dirname "$autostart")"
printf '[Desktop Entry]\nType=Application\nName=Lodgera\nExec=/old/place/hotel\n' >"$autostart"
data="$home/.local/share/lodgera"
start_and_check "lodgera on a fresh home" "$data" -- lodgera
grep -qxF "Exec=\"env\" \"LODGERA_DATA_DIR=$data/\" \"$root/usr/bin/lodgera\"" "$autostart" ||
    fail "the start-at-login entry does not start lodgera on $data: $(grep '^Exec=' "$autostart")"
start_and_check "the start-at-login entry" "$data" -- gio launch "$autostart"

# The menu entry as the desktop starts it, on a folder shared with a second desk.
home="$work/home2"
mkdir -p "$home"
start_and_check "the menu entry, LODGERA_DATA_DIR set" "$work/shared desk" "LODGERA_DATA_DIR=$work/shared desk" -- \
    gio launch "$desktop"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package $(basename "$deb") passed"
