#!/usr/bin/env bash
# Split and rebuild of one large file with orvin-cli beside cp + sync of the same file,
# measured in one run: wall times, peak resident memory and the ratios to cp + sync.
#   bench/run-zsplit.sh [BUILD_DIR] [SIZE_MIB] [ROUNDS]      (defaults: build, 1024, 3)
# The three steps take turns for ROUNDS rounds, each after a sync, and the median wall time
# of each is reported. The work folder is made under BENCH_DIR (default /var/tmp).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/measure.sh
source "$ROOT/bench/measure.sh"
bench_start "$@"

for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  measure "cp+sync" sh -c 'cp "$1" "$2" && sync "$2"' sh "$WORK/source.bin" "$WORK/copy.bin"
  rm -f "$WORK/copy.bin" "$WORK"/pieces.* "$WORK/rebuilt.bin"
  measure "split" "$CLI" --home "$WORK/home" split "$WORK/source.bin" --out "$WORK/pieces"
  measure "rebuild" "$CLI" --home "$WORK/home" rebuild "$WORK/pieces.src" --out "$WORK/rebuilt.bin"
  cmp "$WORK/source.bin" "$WORK/rebuilt.bin"
done
echo "every rebuilt file was identical to the source"

report "cp+sync" split rebuild
