#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libogre-1.12-dev qt6-base-dev libzip-dev libassimp-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick libgl1-mesa-dri x11-utils
  python3 fonts-dejavu-core xdg-utils clang libclang-rt-14-dev
  qt6-svg-dev libpoppler-qt6-dev
  poppler-utils
  libpolyclipping-dev
  dbus-daemon at-spi2-core libdbus-1-3
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
