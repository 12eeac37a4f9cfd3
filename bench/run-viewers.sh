#!/usr/bin/env bash
# A 200 MB text and a 10,000 x 10,000 picture (PNG and JPEG) opened in the viewer windows:
# time to show, the longest stall of the window, peak memory.
#   bench/run-viewers.sh [BUILD_DIR]      (configure with -DORVIN_BENCH=ON first)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${1:-$ROOT/build}/bin/bench_viewers"
[ -x "$BENCH" ] || { echo "no $BENCH: configure with -DORVIN_BENCH=ON and build bench_viewers" >&2; exit 2; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

WORK="$(mktemp -d -p "${BENCH_DIR:-/var/tmp}" orvin-viewers.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

"$BENCH" make-text "$WORK/long.txt" 200
"$BENCH" make-picture "$WORK/big.png" 10000
"$BENCH" make-picture "$WORK/big.jpg" 10000
"$BENCH" text "$WORK/long.txt"
"$BENCH" picture "$WORK/big.png"
"$BENCH" picture "$WORK/big.jpg"
