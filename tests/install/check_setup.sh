# Sourced by the install checks: a work folder removed at exit, fail (reports a failed check
# and goes on with the next) and finish (exits non-zero when any failed).
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$*"
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
