#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a person would, and takes it away
# again: the menu holds one Orvin entry, both programs start from their installed paths (the
# window also from its menu entry), a person's first start writes no desktop files of its
# own, and removing the package leaves nothing behind but the person's program folder.
# Changes the system, so scripts/test does not run it; run it as root on a machine without
# the package (CI machines, a container, a chroot).
#   apt_check.sh DEB
set -euo pipefail

deb="$(realpath "$1")"
[ "$(id -u)" -eq 0 ] || { echo "apt_check.sh installs a package: run it as root"; exit 1; }
if dpkg-query -W -f='${Status}' orvin 2>/dev/null | grep -q "install ok installed"; then
  echo "orvin is installed already; remove it first"
  exit 1
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/check_setup.sh"
person="$work/person"
mkdir -p "$person"

echo "-- apt install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt install"; exit 1; }
dpkg -L orvin | sort >"$work/files"
echo "$(wc -l <"$work/files") paths installed"

echo "-- one menu entry"
entries="$(grep -lx 'Name=Orvin' /usr/local/share/applications/*.desktop /usr/share/applications/*.desktop \
  2>/dev/null || true)"
[ "$(wc -l <<<"$entries")" -eq 1 ] && [ -n "$entries" ] || fail "menu entries named Orvin: $entries"
desktop-file-validate $entries || fail "desktop-file-validate $entries"
grep -q 'org.lumox.Orvin.desktop' /usr/share/applications/mimeinfo.cache \
  || fail "the desktop database does not know the entry (the desktop-file-utils trigger)"
grep -q ':\*\.orv$' /usr/share/mime/globs2 || fail "the MIME database does not know *.orv (the shared-mime-info trigger)"

echo "-- the programs from their installed paths"
[ "$(command -v orvin-cli)" = /usr/bin/orvin-cli ] || fail "orvin-cli is not /usr/bin/orvin-cli"
printf 'from the package\n' >"$work/note.txt"
(
  export HOME="$person"
  unset XDG_DATA_HOME XDG_CONFIG_HOME ORVIN_HOME
  printf 'pw\n' | orvin-cli protect --password-stdin --strong "$work/note.txt" >/dev/null
  printf 'pw\n' | orvin-cli restore --password-stdin --out "$work/back.txt" "$HOME"/.local/share/orvin/Data/*.orv >/dev/null
) || fail "protect and restore with /usr/bin/orvin-cli"
cmp -s "$work/note.txt" "$work/back.txt" || fail "the restored file differs"

# Starts the window as the person would, by a command line or through its menu entry.
start_window() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DATA_DIRS -u ORVIN_HOME HOME="$person" \
    xvfb-run -a -s "-screen 0 1280x800x24" "$here/../smoke/window_session.sh" /usr/bin/orvin "$@"
}
start_window orvin || fail "orvin from a terminal"
start_window gio launch /usr/share/applications/org.lumox.Orvin.desktop || fail "orvin from its menu entry"
personal="$(find "$person/.local/share" "$person/.config" \( -path '*/applications/*' -o -path '*/mime/*' \
  -o -path '*/icons/*' -o -name mimeapps.list \) 2>/dev/null || true)"
[ -z "$personal" ] || fail "the first start wrote desktop files for the person: $personal"

echo "-- apt remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orvin >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt remove"; }
status="$(dpkg-query -W -f='${db:Status-Status}' orvin 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = not-installed ] || fail "dpkg still has orvin as $status"
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
    fail "left behind, empty: $path"
  fi
done <"$work/files"
left="$(find /usr /etc /var/lib /opt -xdev -iname '*orvin*' 2>/dev/null || true)"
[ -z "$left" ] || fail "left behind: $left"
for cache in /usr/share/applications/mimeinfo.cache /usr/share/mime/globs2 /usr/share/mime/magic \
  /usr/share/icons/hicolor/icon-theme.cache; do
  if [ -f "$cache" ] && grep -aqE 'org\.lumox\.Orvin|x-orvin' "$cache"; then
    fail "$cache still names the program"
  fi
done
echo "the person's files after the removal:"
(cd "$person" && find . -mindepth 1 -maxdepth 4 | sort | sed 's/^/  /')
[ -d "$person/.local/share/orvin/Data" ] || fail "the person's program folder went with the package"

finish "$(basename "$deb") installs, runs, shows one menu entry and removes cleanly"
