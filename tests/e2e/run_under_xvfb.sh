#!/usr/bin/env bash
# Runs an end-to-end script of the real hotel program on a virtual X screen with a session bus, the
# accessibility bus and a window manager, as a desktop session would provide them: windows are
# stacked, focused and decorated by the window manager, not merely mapped. Exit code 77 (skipped)
# only when the accessibility bus itself cannot be started here; a missing tool is a failure,
# because scripts/deps.sh installs them all.
# The window manager is openbox unless LODGERA_E2E_WM names another one (openbox, xfwm4, mutter);
# the screen is 1280x1024 unless LODGERA_E2E_SCREEN gives another size (WIDTHxHEIGHT).
# Usage: run_under_xvfb.sh <script.py> <arguments...>
set -euo pipefail

python=/usr/bin/python3 # Debian's interpreter: the one that has pyatspi
launcher=/usr/libexec/at-spi-bus-launcher

wm="${LODGERA_E2E_WM:-openbox}"
case "$wm" in
  openbox | xfwm4 | mutter) ;;
  *) echo "unknown window manager: $wm (openbox, xfwm4 or mutter)" >&2; exit 1 ;;
esac

for tool in xvfb-run xauth dbus-run-session dbus-send xdotool xprop wmctrl xwd pdftotext "$wm"; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (run scripts/deps.sh)" >&2; exit 1; }
done
[ -x "$launcher" ] || { echo "missing $launcher (package at-spi2-core; run scripts/deps.sh)" >&2; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "$python lacks pyatspi (package python3-pyatspi)" >&2; exit 1; }

if [ "${LODGERA_E2E_INNER:-}" != 1 ]; then
  export LODGERA_E2E_INNER=1
  # A display number of its own, so that runs started at the same moment do not race for one.
  screen="${LODGERA_E2E_SCREEN:-1280x1024}"
  [[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || { echo "LODGERA_E2E_SCREEN must be WIDTHxHEIGHT, not $screen" >&2; exit 1; }
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${screen}x24 -nolisten tcp" dbus-run-session -- "$(readlink -f "$0")" "$@"
fi

# Inside the session: the accessibility bus and the window manager first, then the script.
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
wm_pid=
trap 'kill "$bus_pid" ${wm_pid:+"$wm_pid"} 2>/dev/null || true' EXIT
bus_up=0
for _ in $(seq 1 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    bus_up=1
    break
  fi
  sleep 0.1
done
if [ "$bus_up" != 1 ]; then
  echo "SKIP: the accessibility bus (at-spi-bus-launcher) could not be started in this session" >&2
  exit 77
fi

# The window manager, with a configuration of its own where it reads one, so that nothing of the
# machine's user settings changes what the test sees.
wm_log="$(mktemp)"
trap 'kill "$bus_pid" ${wm_pid:+"$wm_pid"} 2>/dev/null || true; rm -f "$wm_log"' EXIT
# xvfb-run hands over once the server has started; its display may still refuse the first client
# for a moment (seen as "Failed to open the display" from the window manager), so wait until the
# display answers, and start the window manager again when it ends at start-up.
for _ in $(seq 1 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done
wm_up=0
for attempt in 1 2 3; do
  case "$wm" in
    openbox) openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$wm_log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$wm_log" 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >"$wm_log" 2>&1 & ;;
  esac
  wm_pid=$!
  # A window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK) once it manages
  # the screen; the script starts only then.
  for _ in $(seq 1 100); do
    kill -0 "$wm_pid" 2>/dev/null || break
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      wm_up=1
      break
    fi
    sleep 0.1
  done
  [ "$wm_up" = 1 ] && break
  if kill -0 "$wm_pid" 2>/dev/null; then
    echo "the window manager $wm did not take the screen within 10 s:" >&2
    cat "$wm_log" >&2
    exit 1
  fi
  echo "the window manager $wm ended at start-up (attempt $attempt):" >&2
  cat "$wm_log" >&2
  sleep 0.5
done
[ "$wm_up" = 1 ] || exit 1
echo "window manager: $wm" >&2

"$python" "$@"
