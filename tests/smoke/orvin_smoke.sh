#!/usr/bin/env bash
# Starts the real program under a virtual X server with a program folder of its own given by
# --home (ORVIN_HOME names another, which must stay untouched), waits for the main window,
# quits it with Ctrl+Q (the Exit command) and checks that the close sequence ran: SafeClose
# "1". --help and --version answer without a display. Exits 77 (skipped) when the X tools are
# missing.
#   orvin_smoke.sh ORVIN ORVIN_CLI
set -euo pipefail

orvin="$1"
cli="$2"
source "$(dirname "${BASH_SOURCE[0]}")/smoke_setup.sh"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
"$@" &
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

env -u DISPLAY "$orvin" --version | grep -Eq '^orvin [0-9]+\.[0-9]+\.[0-9]+$' \
  || { echo "--version without a display"; exit 1; }
env -u DISPLAY "$orvin" --help | grep -q -- '--home DIR' || { echo "--help without a display"; exit 1; }
code=0
QT_QPA_PLATFORM=offscreen "$orvin" --no-such-option 2>/dev/null || code=$?
[ "$code" = 2 ] || { echo "an unknown option exits $code"; exit 1; }

given="$work/given"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh" "$orvin" --home "$given"
safe_close="$("$cli" --home "$given" get SafeClose)"
[ "$safe_close" = "1" ] || { echo "SafeClose is '$safe_close' after the close"; exit 1; }
[ -d "$given/Data" ] && grep -qx Data "$given/.hidden" || { echo "Data is not hidden"; exit 1; }
[ -z "$(ls -A "$ORVIN_HOME")" ] || { echo "the folder of ORVIN_HOME was used instead of --home"; exit 1; }
echo "orvin started and closed cleanly"
