#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error (its warnings are printed), the control
# fields say what the package needs (the libraries the programs link and the Qt plugins they
# load at run time), and the files it unpacks (dpkg -x) pass the installed-tree check.
#   package_check.sh DEB VERSION DESKTOP_ID
set -euo pipefail

deb="$1"
version="$2"
id="$3"
here="$(dirname "${BASH_SOURCE[0]}")"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "-- lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "-- control fields"
[ "$(dpkg-deb -f "$deb" Package)" = orvin ] || fail "the package is not named orvin"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "the package is not in the section utils"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libsodium23 libssl3 \
  libqt6svg6 qt6-image-formats-plugins; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done

echo "-- the unpacked package"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
stray="$(find "$unpacked" -mindepth 1 -maxdepth 1 ! -name usr)"
[ -z "$stray" ] || fail "the package installs outside /usr: $stray"
"$here/installed_check.sh" "$unpacked/usr" "$version" "$id" || fail "the unpacked package"

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "$(basename "$deb") passes lintian and runs from its files"
