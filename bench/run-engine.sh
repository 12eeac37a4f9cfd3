#!/usr/bin/env bash
# Protect and restore of one large file with orvin-cli beside cp + sync of the same file,
# measured in one run: wall times, peak resident memory and the ratios to cp + sync.
#   bench/run-engine.sh [BUILD_DIR] [SIZE_MIB] [ROUNDS]      (defaults: build, 1024, 3)
# The steps take turns for ROUNDS rounds, each after a sync, and the median wall time of each
# is reported (the disk is shared, so single runs vary). "cp+sync in" copies the protected
# file as the restore then finds it: protecting leaves none of it in the page cache, so the
# restore reads it from the disk, where the first copy finds the source in the cache more often
# than not. The work folder is made under BENCH_DIR (default /var/tmp), on the disk the program
# uses.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/measure.sh
source "$ROOT/bench/measure.sh"
bench_start "$@"
HOME_DIR="$WORK/home"

export ORVIN_PASSWORD="bench password"
for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  measure "cp+sync" sh -c 'cp "$1" "$2" && sync "$2"' sh "$WORK/source.bin" "$WORK/copy.bin"
  rm -f "$WORK/copy.bin"
  rm -rf "$HOME_DIR"
  measure "protect" "$CLI" --home "$HOME_DIR" protect --level High "$WORK/source.bin"
  PROTECTED="$(ls "$HOME_DIR"/Data/*.meo)"
  measure "cp+sync in" sh -c 'cp "$1" "$2" && sync "$2"' sh "$PROTECTED" "$WORK/copy.bin"
  rm -f "$WORK/copy.bin"
  # Out of the page cache again, as the protect left it.
  dd if="$PROTECTED" iflag=nocache count=0 status=none
  rm -f "$WORK/restored.bin"
  measure "restore" "$CLI" --home "$HOME_DIR" restore --level High --out "$WORK/restored.bin" "$PROTECTED"
  cmp "$WORK/source.bin" "$WORK/restored.bin"
done
echo "every restored file was identical to the source"

report "cp+sync" protect "cp+sync in" restore
