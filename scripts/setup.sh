#!/usr/bin/env bash
# Installs the Debian packages TAVO builds with, only those that are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev fonts-ipafont-gothic xvfb xdotool
  libmodbus-dev
  # The Modbus clients of the tests; pymodbus's client needs serial_asyncio, only recommended.
  mbpoll python3-pymodbus python3-serial-asyncio
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
