#!/usr/bin/env bash
# Runs a test program on a virtual X screen managed by openbox, as on a desktop: minimising and
# restoring a window go through the window manager and reach the program as the window system's
# own (spontaneous) events. The test program starts and ends with this script.
# Usage: run_with_window_manager.sh <program> <arguments...>
set -euo pipefail

for tool in xvfb-run xauth openbox xprop; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (run scripts/deps.sh)" >&2; exit 1; }
done

if [ "${LODGERA_WM_INNER:-}" != 1 ]; then
  export LODGERA_WM_INNER=1
  # A display number of its own, so that runs started at the same moment do not race for one.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -nolisten tcp" "$(readlink -f "$0")" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The window manager is up once it has named itself on the root window.
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
