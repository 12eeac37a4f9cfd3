#!/usr/bin/env bash
# Strong protection of one large file with orvin-cli beside cp + sync, age and openssl's
# AES-256-CTR on the same file, measured in one run: wall times, peak resident memory and the
# ratios to cp + sync. Every output is synced to the disk, as orvin-cli's are.
#   bench/run-strong.sh [BUILD_DIR] [SIZE_MIB] [ROUNDS]      (defaults: build, 1024, 3)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/measure.sh
source "$ROOT/bench/measure.sh"
for tool in age age-keygen openssl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install age openssl" >&2; exit 2; }
done
bench_start "$@"
HOME_DIR="$WORK/home"
age-keygen -o "$WORK/age.key" 2>/dev/null
RECIPIENT="$(age-keygen -y "$WORK/age.key")"

# synced SCRIPT ARGS...: the script under sh with its arguments, then a sync of its output "$OUT".
synced() {
  local script="$1"
  shift
  OUT="$OUT" measure "$LABEL" sh -c "$script"' && sync "$OUT"' sh "$@"
}
export ORVIN_PASSWORD="bench password"
for round in $(seq "$ROUNDS"); do
  echo "round $round of $ROUNDS"
  rm -f "$WORK"/copy.bin "$WORK"/out.* "$WORK/restored.bin"
  LABEL=cp+sync OUT="$WORK/copy.bin" synced 'cp "$1" "$OUT"' "$WORK/source.bin"
  rm -rf "$HOME_DIR"
  measure "strong-protect" "$CLI" --home "$HOME_DIR" protect --strong "$WORK/source.bin"
  measure "strong-restore" "$CLI" --home "$HOME_DIR" restore --out "$WORK/restored.bin" "$HOME_DIR"/Data/*.orv
  cmp "$WORK/source.bin" "$WORK/restored.bin"
  LABEL=age-encrypt OUT="$WORK/out.age" synced 'age -r "$1" -o "$OUT" "$2"' "$RECIPIENT" "$WORK/source.bin"
  LABEL=age-decrypt OUT="$WORK/out.age.plain" synced 'age -d -i "$1" -o "$OUT" "$2"' "$WORK/age.key" "$WORK/out.age"
  LABEL=openssl-enc OUT="$WORK/out.ssl" \
    synced 'openssl enc -aes-256-ctr -pbkdf2 -pass env:ORVIN_PASSWORD -in "$1" -out "$OUT"' "$WORK/source.bin"
  LABEL=openssl-dec OUT="$WORK/out.ssl.plain" \
    synced 'openssl enc -d -aes-256-ctr -pbkdf2 -pass env:ORVIN_PASSWORD -in "$1" -out "$OUT"' "$WORK/out.ssl"
done
echo "every restored file was identical to the source"

report "cp+sync" strong-protect strong-restore age-encrypt age-decrypt openssl-enc openssl-dec
