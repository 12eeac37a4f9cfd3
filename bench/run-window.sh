#!/usr/bin/env bash
# The main window with 1,000, 5,000 and 10,000 small files: adding them (by a drop, by Find
# results, by one "&Open" each), selecting none and all, protecting and restoring them. Each
# count runs in a fresh process over a fresh program folder; the time per file staying flat
# from row to row is what shows the steps grow linearly.
#   bench/run-window.sh [BUILD_DIR] [COUNT...]     (configure with -DORVIN_BENCH=ON first)
# The files live on a memory file system (BENCH_DIR, default /dev/shm) so that the figures
# are the window's, not the disk's.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${1:-$ROOT/build}/bin/bench_window"
[ -x "$BENCH" ] || { echo "no $BENCH: configure with -DORVIN_BENCH=ON and build bench_window" >&2; exit 2; }
shift || true
COUNTS=("$@")
[ "${#COUNTS[@]}" -gt 0 ] || COUNTS=(1000 5000 10000)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

SCRATCH="${BENCH_DIR:-/dev/shm}"
[ -d "$SCRATCH" ] || SCRATCH=/var/tmp
WORK="$(mktemp -d -p "$SCRATCH" orvin-window.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

for count in "${COUNTS[@]}"; do
  rm -rf "${WORK:?}"/*
  "$BENCH" make "$WORK/files" "$count"
  echo
  echo "== $count files =="
  "$BENCH" run "$WORK/files" "$WORK/home"
done
