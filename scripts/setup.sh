#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need
# (clang with its sanitizer and fuzzer run-times and llvm's symbolizer for
# the sanitizer and fuzz stages).
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git python3 clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libstb-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libbox2d-dev
  libcurl4-openssl-dev
  nlohmann-json3-dev
  libsqlite3-dev
  libcpp-httplib-dev
  libmicrohttpd-dev
  libsodium-dev
  libcairo2-dev fonts-dejavu-core libmp3lame-dev
  wrk
  xvfb xauth
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
