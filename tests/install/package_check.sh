#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error (its warnings are printed), the control
# fields say what the package needs (the libraries the programs link and the Qt plugins they
# load at run time), and the files it unpacks (dpkg -x) pass the installed-tree check.
#   package_check.sh DEB VERSION DESKTOP_ID
set -euo pipefail

deb="$1"
version="$2"
id="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/check_setup.sh"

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
unpacked="$work/unpacked"
dpkg -x "$deb" "$unpacked"
stray="$(find "$unpacked" -mindepth 1 -maxdepth 1 ! -name usr)"
[ -z "$stray" ] || fail "the package installs outside /usr: $stray"
"$here/installed_check.sh" "$unpacked/usr" "$version" "$id" || fail "the unpacked package"

finish "$(basename "$deb") passes lintian and runs from its files"
