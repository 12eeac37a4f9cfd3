# Shared by the benchmark scripts (sourced, not run): timing of one step under
# /usr/bin/time -v after a sync, the median of the rounds, and the table beside cp + sync.
# The sourcing script sets WORK (a scratch folder) before calling measure.

[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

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

# report LABEL...: the median wall time, the peak memory and the ratio to "cp+sync" of each.
report() {
  declare -A WALL
  for label in "$@"; do WALL[$label]="$(echo "${WALLS[$label]}" | median)"; done
  printf '\n%-10s %10s %12s %10s   %s\n' "step" "wall (s)" "peak RSS" "vs cp+sync" "all rounds (s)"
  for label in "$@"; do
    ratio="$(awk -v a="${WALL[$label]}" -v b="${WALL[cp+sync]}" 'BEGIN { printf "%.2fx", a / b }')"
    printf '%-10s %10s %9s KiB %10s   %s\n' "$label" "${WALL[$label]}" "${RSS[$label]}" "$ratio" "${WALLS[$label]}"
  done
}
