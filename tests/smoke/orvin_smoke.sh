#!/usr/bin/env bash
# Starts the real program under a virtual X server with a program folder of its own, waits for
# the main window, quits it with Ctrl+Q (the Exit command) and checks that the close sequence
# ran: SafeClose "1". Exits 77 (skipped) when the X tools are missing.
#   orvin_smoke.sh ORVIN ORVIN_CLI
set -euo pipefail

orvin="$1"
cli="$2"
source "$(dirname "${BASH_SOURCE[0]}")/smoke_setup.sh"

xvfb-run -a -s "-screen 0 1280x800x24" \
  "$(dirname "${BASH_SOURCE[0]}")/window_session.sh" "$(realpath "$orvin")" "$orvin"
safe_close="$("$cli" --home "$ORVIN_HOME" get SafeClose)"
[ "$safe_close" = "1" ] || { echo "SafeClose is '$safe_close' after the close"; exit 1; }
[ -d "$ORVIN_HOME/Data" ] && grep -qx Data "$ORVIN_HOME/.hidden" || { echo "Data is not hidden"; exit 1; }
echo "orvin started and closed cleanly"
