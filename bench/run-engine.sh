#!/usr/bin/env bash
# Protect and restore of one large file with orvin-cli beside cp + sync of the same file,
# measured in one run: wall times, peak resident memory and the ratios to cp + sync.
#   bench/run-engine.sh [BUILD_DIR] [SIZE_MIB] [ROUNDS]      (defaults: build, 1024, 3)
# The three steps take turns for ROUNDS rounds, each after a sync, and the median wall time
# of each is reported (the disk is shared, so single runs vary). The work folder is made
# under BENCH_DIR (default /var/tmp), on the disk the program uses.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
SIZE_MIB="${2:-1024}"
ROUNDS="${3:-3}"
CLI="$BUILD/bin/orvin-cli"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

WORK="$(mktemp -d -p "${BENCH_DIR:-/var/tmp}" orvin-bench.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
HOME_DIR="$WORK/home"

echo "making a ${SIZE_MIB} MiB file in $WORK"
head -c "$((SIZE_MIB * 1024 * 1024))" /dev/urandom >"$WORK/source.bin"
sync

# measure LABEL COMMAND...: runs it under /usr/bin/time -v after a sync and keeps the wall
# time and the peak resident set size.
declare -A WALLS RSS
measure() {
  local label="$1"
  shift
  sync
  /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null
  local elapsed rss
  elapsed="$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$WORK/time.txt")"
  rss="$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$WORK/time.txt")"
  WALLS[$label]+="$(echo "$elapsed" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }') "
  if [ -z "${RSS[$label]:-}" ] || [ "$rss" -gt "${RSS[$label]}" ]; then RSS[$label]="$rss"; fi
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

export ORVIN_PASSWORD="bench password"
for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  measure "cp+sync" sh -c 'cp "$1" "$2" && sync "$2"' sh "$WORK/source.bin" "$WORK/copy.bin"
  rm -f "$WORK/copy.bin"
  rm -rf "$HOME_DIR"
  measure "protect" "$CLI" --home "$HOME_DIR" protect --level High "$WORK/source.bin"
  PROTECTED="$(ls "$HOME_DIR"/Data/*.meo)"
  rm -f "$WORK/restored.bin"
  measure "restore" "$CLI" --home "$HOME_DIR" restore --level High --out "$WORK/restored.bin" "$PROTECTED"
  cmp "$WORK/source.bin" "$WORK/restored.bin"
done
echo "every restored file was identical to the source"

declare -A WALL
for label in "cp+sync" protect restore; do WALL[$label]="$(echo "${WALLS[$label]}" | median)"; done
printf '\n%-10s %10s %12s %10s   %s\n' "step" "wall (s)" "peak RSS" "vs cp+sync" "all rounds (s)"
for label in "cp+sync" protect restore; do
  ratio="$(awk -v a="${WALL[$label]}" -v b="${WALL[cp+sync]}" 'BEGIN { printf "%.2fx", a / b }')"
  printf '%-10s %10s %9s KiB %10s   %s\n' "$label" "${WALL[$label]}" "${RSS[$label]}" "$ratio" "${WALLS[$label]}"
done
