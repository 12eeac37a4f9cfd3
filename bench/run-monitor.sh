#!/usr/bin/env bash
# The folder monitor under load and at rest, with orvin-cli:
#   bench/run-monitor.sh [BUILD_DIR] [FILES] [FILE_KIB]      (defaults: build, 1000, 4)
# 1. `orvin-cli watch` runs on an empty folder; FILES small files are moved into it at once
#    (one rename each, as a download manager finishing would); the time from the drop until
#    the folder is empty again, every file protected and deleted.
# 2. The same files protected with one `orvin-cli protect FILE...` call, for comparison.
# 3. The processor time `orvin-cli watch` uses while nothing arrives for 10 s.
# The work folder is made under BENCH_DIR (default /var/tmp), on the disk the program uses.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/watcher.sh
source "$ROOT/bench/watcher.sh"
small_files_start "$@"
export ORVIN_PASSWORD=bench-password
TICKS_PER_SECOND="$(getconf CLK_TCK)"

cpu_ticks() { # PID: user + system time in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

echo "making $FILES files of $FILE_KIB KiB in $WORK"
make_small_files "$WORK/drop"
make_small_files "$WORK/batch"
mkdir -p "$WORK/watched"

start_watch "$WORK/home-watch" "$WORK/watched"
START="$(now)"
mv "$WORK"/drop/* "$WORK/watched/"
while [ -n "$(ls -A "$WORK/watched")" ]; do sleep 0.05; done
END="$(now)"
stop_watch
WATCH_SECONDS="$(awk -v a="$START" -v b="$END" 'BEGIN { print b - a }')"
STORED="$(ls "$WORK/home-watch/Data" | wc -l)"

START="$(now)"
"$CLI" --home "$WORK/home-protect" protect "$WORK"/batch/* >/dev/null
END="$(now)"
PROTECT_SECONDS="$(awk -v a="$START" -v b="$END" 'BEGIN { print b - a }')"

start_watch "$WORK/home-idle" "$WORK/watched"
sleep 1
BEFORE="$(cpu_ticks "$WATCHER")"
sleep 10
AFTER="$(cpu_ticks "$WATCHER")"
stop_watch
IDLE_MS="$(awk -v a="$BEFORE" -v b="$AFTER" -v t="$TICKS_PER_SECOND" 'BEGIN { print int((b - a) * 1000 / t) }')"

printf '%-52s %8.2f s  (%d protected files stored)\n' "watch: $FILES files dropped at once, until all gone" \
  "$WATCH_SECONDS" "$STORED"
printf '%-52s %8.2f s\n' "protect: the same files in one call" "$PROTECT_SECONDS"
printf '%-52s %8d ms\n' "watch: processor time over 10 s with nothing arriving" "$IDLE_MS"
