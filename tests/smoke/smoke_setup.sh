# Sourced by the smoke scripts: skips (exit 77) when the X tools are missing, then gives the
# program a program folder and a data folder of its own under $work, removed at exit.
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ORVIN_HOME="$work/home" XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config"
mkdir -p "$ORVIN_HOME"
