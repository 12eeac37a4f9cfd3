#!/usr/bin/env bash
# Starts the real program under a virtual X server with an idle limit of 2 seconds, waits for
# the main window to give way to the note "hbox.txt - Notepad", types the unlock word into the
# emptied note and checks that the main window comes back. Exits 77 (skipped) when the X
# tools are missing.
#   disguise_smoke.sh ORVIN ORVIN_CLI
set -euo pipefail

orvin="$1"
cli="$2"
source "$(dirname "${BASH_SOURCE[0]}")/smoke_setup.sh"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
# The first start writes the defaults; the idle limit is set between the two runs.
"$1" &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Orvin$' >/dev/null || { echo "no main window"; exit 1; }
kill "$pid"
wait "$pid"
"$2" --home "$ORVIN_HOME" set DisguiseTimer 2 >/dev/null

"$1" &
pid=$!
fail() { echo "$1"; kill "$pid" 2>/dev/null; exit 1; }
main="$(timeout 30 xdotool search --sync --onlyvisible --name '^Orvin$' | head -n 1)"
[ -n "$main" ] || fail "no main window"
started=$(date +%s)
note="$(timeout 20 xdotool search --sync --onlyvisible --name '^hbox.txt - Notepad$' | head -n 1)"
[ -n "$note" ] || fail "the note did not come up"
waited=$(( $(date +%s) - started ))
[ "$waited" -ge 1 ] || fail "the note came up after $waited s, before the idle time"
xdotool search --onlyvisible --name '^Orvin$' >/dev/null && fail "the main window is still visible"
xdotool windowfocus --sync "$note"
xdotool key --window "$note" ctrl+a
xdotool type --window "$note" --delay 50 tarn
timeout 10 xdotool search --sync --onlyvisible --name '^Orvin$' >/dev/null || fail "the word did not bring the main window back"
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
SESSION
chmod +x "$work/session.sh"

xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh" "$orvin" "$cli"
echo "the idle disguise engaged and the unlock word brought the window back"
