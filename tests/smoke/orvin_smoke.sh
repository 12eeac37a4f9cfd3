#!/usr/bin/env bash
# Starts the real program under a virtual X server with a program folder of its own, waits for
# the main window, quits it with Ctrl+Q (the Exit command) and checks that the close sequence
# ran: SafeClose "1". Exits 77 (skipped) when the X tools are missing.
#   orvin_smoke.sh ORVIN ORVIN_CLI
set -euo pipefail

orvin="$1"
cli="$2"
source "$(dirname "${BASH_SOURCE[0]}")/smoke_setup.sh"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
"$1" &
pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Orvin$' | head -n 1)"
[ -n "$window" ] || { echo "no main window"; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+q
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the window did not close"; kill -9 "$pid"; exit 1
fi
wait "$pid"
SESSION
chmod +x "$work/session.sh"

xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh" "$orvin"
safe_close="$("$cli" --home "$ORVIN_HOME" get SafeClose)"
[ "$safe_close" = "1" ] || { echo "SafeClose is '$safe_close' after the close"; exit 1; }
[ -d "$ORVIN_HOME/Data" ] && grep -qx Data "$ORVIN_HOME/.hidden" || { echo "Data is not hidden"; exit 1; }
echo "orvin started and closed cleanly"
