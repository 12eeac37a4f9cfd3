#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs the Debian packages the build needs
# (when run as root; otherwise prints the one apt-get line to run) and configures a build.
# The second line of packages makes and checks the installed tree and the Debian package.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ORVIN_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins libqt6svg6 libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev time
  libsodium-dev libssl-dev pkg-config
  xvfb xauth xdotool imagemagick shared-mime-info desktop-file-utils
  dpkg-dev lintian appstream man-db groff-base strace bash-completion zsh fish
)

missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  echo "${missing[@]:-}"
}

install_packages() {
  local missing
  missing="$(missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
}

# configure DIR [cmake options...]
configure() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# The project's version and desktop id, as CMakeLists.txt sets them.
project_version() {
  sed -n 's/^project(orvin VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt"
}
desktop_id() {
  sed -n 's/^set(ORVIN_DESKTOP_ID \(.*\))$/\1/p' "$ROOT/CMakeLists.txt"
}
