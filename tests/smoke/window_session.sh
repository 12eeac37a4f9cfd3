#!/usr/bin/env bash
# Runs inside xvfb-run: starts COMMAND, waits for the main window, checks that it belongs to
# EXECUTABLE, quits with Ctrl+Q (the Exit command) and waits until the program and COMMAND
# have ended.
#   window_session.sh EXECUTABLE COMMAND [ARGUMENT...]
set -u
executable="$1"
shift
"$@" &
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvin$' | head -n 1)"
[ -n "$window" ] || { echo "no main window"; exit 1; }
pid="$(xdotool getwindowpid "$window")"
[ "$(readlink "/proc/$pid/exe")" = "$executable" ] || { echo "the window is not $executable's"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+q
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the window did not close"
  kill -9 "$pid"
  exit 1
fi
wait
