#!/usr/bin/env bash
# A search of a folder tree with orvin-cli find beside find(1) with the same keyword, warm
# cache, measured in one run: wall times, peak resident memory, the ratio, and whether both
# found the same files.
#   bench/run-search.sh [BUILD_DIR] [KEYWORD] [ROOT] [ROUNDS]      (defaults: build, lib, /usr, 5)
# The two take turns for ROUNDS rounds after one warm-up run each; the median wall time of
# each is reported.
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT_DIR/build}"
KEYWORD="${2:-lib}"
TREE="${3:-/usr}"
ROUNDS="${4:-5}"
CLI="$BUILD/bin/orvin-cli"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

run_find() { find "$TREE" -xdev -type f -iname "*$KEYWORD*"; }
run_orvin() { "$CLI" --home "$WORK/home" find "$KEYWORD" --root "$TREE" 2>/dev/null; }

# measure LABEL FUNCTION: wall time and peak resident set size of one run, output kept.
declare -A WALLS RSS
measure() {
  local label="$1"
  /usr/bin/time -f '%e %M' -o "$WORK/time.txt" bash -c "$(declare -f "$2"); CLI='$CLI' WORK='$WORK' \
    TREE='$TREE' KEYWORD='$KEYWORD' $2" >"$WORK/$label.txt"
  read -r elapsed rss <"$WORK/time.txt"
  WALLS[$label]+="$elapsed "
  if [ -z "${RSS[$label]:-}" ] || [ "$rss" -gt "${RSS[$label]}" ]; then RSS[$label]="$rss"; fi
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run_find >/dev/null
run_orvin >/dev/null
for _ in $(seq "$ROUNDS"); do
  measure find run_find
  measure orvin run_orvin
done

FIND_S="$(echo "${WALLS[find]}" | median)"
ORVIN_S="$(echo "${WALLS[orvin]}" | median)"
sort "$WORK/find.txt" >"$WORK/find.sorted"
sort "$WORK/orvin.txt" >"$WORK/orvin.sorted"
if cmp -s "$WORK/find.sorted" "$WORK/orvin.sorted"; then SAME=yes; else SAME=no; fi

echo "keyword '$KEYWORD' under $TREE, median of $ROUNDS warm runs"
printf '%-28s %8s s  %8s KiB peak\n' "find -xdev -type f -iname" "$FIND_S" "${RSS[find]}"
printf '%-28s %8s s  %8s KiB peak\n' "orvin-cli find" "$ORVIN_S" "${RSS[orvin]}"
echo "files found: $(wc -l <"$WORK/find.sorted") / $(wc -l <"$WORK/orvin.sorted"); same files: $SAME"
awk -v a="$ORVIN_S" -v b="$FIND_S" 'BEGIN { if (b > 0) printf "ratio orvin/find: %.2f\n", a / b }'
[ "$SAME" = yes ] || { diff "$WORK/find.sorted" "$WORK/orvin.sorted" | head -20; exit 1; }
