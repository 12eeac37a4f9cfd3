#!/usr/bin/env bash
# What huge settings files cost a start: orvin-cli protect of a 1 MiB file, once with the
# settings file (Config/orvin.cfg) and the path history (Config/Paths.dat) as the program
# writes them, once with both grown to SIZE_MIB MiB; median wall times and peak memory.
#   bench/run-settings.sh [BUILD_DIR] [SIZE_MIB] [ROUNDS]      (defaults: build, 100, 3)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/measure.sh
source "$ROOT/bench/measure.sh"
HUGE_MIB="${2:-100}"
bench_start "${1:-$ROOT/build}" 1 "${3:-3}"

export ORVIN_PASSWORD=bench
for home in small huge; do
  "$CLI" --home "$WORK/$home" set RememberPaths 0 >/dev/null # the path history is read at start
done
printf '/home/someone/Documents\r\n' >"$WORK/small/Config/Paths.dat"
echo "making ${HUGE_MIB} MiB settings and path-history files"
line="/home/someone/Documents/a folder with a long name/and another below it, $(printf 'x%.0s' {1..40})"
awk -v line="$line" -v bytes="$((HUGE_MIB * 1024 * 1024))" \
  'BEGIN { n = int(bytes / (length(line) + 2)); for (i = 0; i < n; i++) printf "%s\r\n", line }' \
  >"$WORK/huge/Config/Paths.dat"
{ cat "$WORK/small/Config/orvin.cfg"; cat "$WORK/huge/Config/Paths.dat"; } >"$WORK/huge/Config/orvin.cfg"

for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  for home in small huge; do
    measure "$home" "$CLI" --home "$WORK/$home" protect "$WORK/source.bin"
    rm -f "$WORK/$home"/Data/*
  done
done

report small huge
