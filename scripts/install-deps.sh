#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Calyndra need.
# Runs as root; skips the download when everything is already installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
  libzip-dev zlib1g-dev zip unzip
  firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev libfbclient2
  poppler-utils xvfb xauth fonts-dejavu-core fonts-liberation2
  qt6-image-formats-plugins
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; run this script as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
