# Shared by the benchmarks of many small files, which run `orvin-cli watch` (sourced, not run,
# with ROOT set).

# small_files_start [BUILD_DIR] [FILES] [FILE_KIB]: sets BUILD, FILES, FILE_KIB, CLI and WORK
# (under BENCH_DIR, default /var/tmp, on the disk the program uses; on exit any watcher is
# stopped and WORK removed).
small_files_start() {
  BUILD="${1:-$ROOT/build}"
  FILES="${2:-1000}"
  FILE_KIB="${3:-4}"
  CLI="$BUILD/bin/orvin-cli"
  [ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
  WORK="$(mktemp -d -p "${BENCH_DIR:-/var/tmp}" orvin-bench.XXXXXX)"
  trap 'stop_watch; rm -rf "$WORK"' EXIT
}

# make_small_files FOLDER: FILES files of FILE_KIB random KiB, synced.
make_small_files() {
  mkdir -p "$1"
  for i in $(seq -w 1 "$FILES"); do head -c "$((FILE_KIB * 1024))" /dev/urandom >"$1/file$i.bin"; done
  sync
}

now() { date +%s.%N; }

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
