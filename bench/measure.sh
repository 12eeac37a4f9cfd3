# Shared by the benchmark scripts (sourced, not run, with ROOT set): the arguments and the
# scratch folder with its random source file, timing of one step under /usr/bin/time -v after
# a sync, the median of the rounds, and the table beside cp + sync.

[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 2; }

# bench_start [BUILD_DIR] [SIZE_MIB] [ROUNDS]: sets BUILD, SIZE_MIB, ROUNDS, CLI and WORK (removed
# on exit, under BENCH_DIR, default /var/tmp, on the disk the program uses) and writes
# WORK/source.bin of SIZE_MIB random MiB.
bench_start() {
  BUILD="${1:-$ROOT/build}"
  SIZE_MIB="${2:-1024}"
  ROUNDS="${3:-3}"
  CLI="$BUILD/bin/orvin-cli"
  [ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
  WORK="$(mktemp -d -p "${BENCH_DIR:-/var/tmp}" orvin-bench.XXXXXX)"
  trap 'rm -rf "$WORK"' EXIT
  echo "making a ${SIZE_MIB} MiB file in $WORK"
  head -c "$((SIZE_MIB * 1024 * 1024))" /dev/urandom >"$WORK/source.bin"
  sync
}

# measure LABEL COMMAND...: runs it under /usr/bin/time -v after a sync and keeps the wall
# time (to the millisecond) and the peak resident set size.
declare -A WALLS RSS
measure() {
  local label="$1"
  shift
  sync
  local start end rss
  start="$(date +%s.%N)"
  /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null
  end="$(date +%s.%N)"
  rss="$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$WORK/time.txt")"
  WALLS[$label]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') "
  if [ -z "${RSS[$label]:-}" ] || [ "$rss" -gt "${RSS[$label]}" ]; then RSS[$label]="$rss"; fi
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { tr ' ' '\n' | grep . | sort -g | head -n 1; }

# report BASE LABEL...: the median wall time of each step (the best with STAT=best), its peak
# memory and its ratio to the first label's.
report() {
  local base="$1" label ratio
  declare -A WALL
  for label in "$@"; do WALL[$label]="$(echo "${WALLS[$label]}" | "${STAT:-median}")"; done
  printf '\n%-14s %10s %12s %10s   %s\n' "step" "wall (s)" "peak RSS" "vs $base" "all rounds (s)"
  for label in "$@"; do
    ratio="$(awk -v a="${WALL[$label]}" -v b="${WALL[$base]}" 'BEGIN { printf "%.2fx", a / b }')"
    printf '%-14s %10s %9s KiB %10s   %s\n' "$label" "${WALL[$label]}" "${RSS[$label]:--}" "$ratio" "${WALLS[$label]}"
  done
}
