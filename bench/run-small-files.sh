#!/usr/bin/env bash
# Many small files with orvin-cli beside `cp -r` of the same folder followed by `sync -f`,
# measured in one run: the best wall time of each step over the rounds and its ratio to the
# copy's.
#   bench/run-small-files.sh [BUILD_DIR] [FILES] [FILE_KIB] [ROUNDS]   (defaults: build, 1000, 4, 3)
# Each round, after a sync before every step:
#   cp+sync   cp -r of the folder, then sync -f of the copy
#   protect   one `orvin-cli protect` of every file
#   restore   one `orvin-cli restore` of every protected file (into UData)
#   watch     the files moved at once into a folder `orvin-cli watch` watches, until the folder
#             is empty again (every file protected and deleted)
# Every restored file is checked against the sources. The work folder is made under BENCH_DIR
# (default /var/tmp), on the disk the program uses.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/measure.sh
source "$ROOT/bench/measure.sh"
# shellcheck source=bench/watcher.sh
source "$ROOT/bench/watcher.sh"
small_files_start "$@"
ROUNDS="${4:-3}"
export ORVIN_PASSWORD="bench password"

echo "making $FILES files of $FILE_KIB KiB in $WORK"
make_small_files "$WORK/source"
(cd "$WORK/source" && md5sum -- * | awk '{ print $1 }' | sort) >"$WORK/source.sums"

for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  (cd "$WORK" && rm -rf copy home home-watch drop watched)
  measure "cp+sync" sh -c 'cp -r "$1" "$2" && sync -f "$2"' sh "$WORK/source" "$WORK/copy"

  measure "protect" "$CLI" --home "$WORK/home" protect "$WORK"/source/*
  measure "restore" "$CLI" --home "$WORK/home" restore "$WORK"/home/Data/*
  (cd "$WORK/home/UData" && md5sum -- * | awk '{ print $1 }' | sort) | cmp -s - "$WORK/source.sums" \
    || { echo "the restored files differ from the sources" >&2; exit 1; }

  mv "$WORK/copy" "$WORK/drop"
  mkdir -p "$WORK/watched"
  start_watch "$WORK/home-watch" "$WORK/watched"
  sync
  START="$(now)"
  mv "$WORK"/drop/* "$WORK/watched/"
  while [ -n "$(ls -A "$WORK/watched")" ]; do sleep 0.01; done
  END="$(now)"
  stop_watch
  STORED="$(find "$WORK/home-watch/Data" -type f | wc -l)"
  [ "$STORED" -eq "$FILES" ] || { echo "the watcher stored $STORED of $FILES files" >&2; exit 1; }
  WALLS[watch]+="$(awk -v a="$START" -v b="$END" 'BEGIN { print b - a }') "
done
echo "every restored file was identical to its source"

STAT=best report "cp+sync" protect restore watch
