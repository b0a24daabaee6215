#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Corvane need.
# Quick when everything is present already; non-interactive; uses sudo when not root.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries the code links
  libboost-dev libsqlite3-dev libtinyxml-dev librapidxml-dev libjsoncpp-dev
  libcurl4-openssl-dev libssl-dev libsodium-dev libcpp-httplib-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  qt6-webchannel-dev qt6-multimedia-dev libgl-dev libxkbcommon-dev
  # Qt's own texts (standard buttons, file dialogs) in Chinese
  qt6-translations-l10n
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  # run time: the map page, fonts for Chinese text, a display for headless runs, test media
  libjs-leaflet libjs-leaflet.markercluster fonts-wqy-zenhei
  xvfb xauth ffmpeg
  # the demo fixture generator and the demo's program folder
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
