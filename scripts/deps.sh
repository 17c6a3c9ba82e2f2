#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; more
# packages may be named on the command line (scripts/test.sh and scripts/fuzz.sh
# add clang).
set -euo pipefail
packages=(build-essential cmake pkg-config zlib1g-dev libgtest-dev libbenchmark-dev
          libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xauth "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
