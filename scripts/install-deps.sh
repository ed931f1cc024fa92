#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

# Qt Quick and its QML modules build and run the QML module Orvane and the Qt Quick reader.
packages=(cmake make g++ pkg-config qtbase5-dev libexpat1-dev libgumbo-dev zlib1g-dev
          qtdeclarative5-dev qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qttest "$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
