# Shared by the benchmarks that run `orvin-cli watch` (sourced, not run, with CLI and WORK set).

WATCHER=""
# start_watch HOME FOLDER: starts the watcher and waits until it says it is monitoring.
start_watch() {
  "$CLI" --home "$1" watch "$2" >"$WORK/watch.log" 2>&1 &
  WATCHER=$!
  for _ in $(seq 200); do grep -q '^Monitoring: ' "$WORK/watch.log" 2>/dev/null && return; sleep 0.05; done
  echo "orvin-cli watch did not start" >&2
  exit 1
}
# stop_watch: ends the watcher as Ctrl-C would, if one runs.
stop_watch() {
  if [ -n "$WATCHER" ]; then
    kill -TERM "$WATCHER" 2>/dev/null || true
    wait "$WATCHER" 2>/dev/null || true
  fi
  WATCHER=""
}
