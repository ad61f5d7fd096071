#!/usr/bin/env bash
# Refreshes the pictures of the guide (docs/*.png): the demo guesthouse generated for a fixed day,
# the program built on it on a virtual 1024 x 768 screen under a window manager, each window grabbed
# as it draws itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target lodgera_demo_generator lodgera_screenshots

# A fixed moment keeps the pictures the same from one refresh to the next.
day=2026-03-11
moment="${day}T10:24:00"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find demo -maxdepth 1 -type f -exec cp {} "$work/" \;
build/dev/demo/generator/lodgera_demo_generator --today "$day" "$work"

mkdir -p docs
tool="$PWD/build/dev/demo/screenshots/lodgera_screenshots"
out="$PWD/docs"
# Under a window manager (openbox), as on a desk: windows are stacked and focused as a person meets them.
(cd "$work" && LODGERA_SHORT_DATE=d.M.yyyy LODGERA_LONG_TIME=H:mm:ss QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
    "$0" "$@"; rc=$?
    kill "$wm" 2>/dev/null
    exit $rc' "$tool" "$out" "$moment")
