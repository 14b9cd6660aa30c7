#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips what is already there.
# `deps.sh fuzz` adds what the fuzz build needs (scripts/fuzz).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libpugixml-dev libcurl4-openssl-dev libstb-dev libcpp-httplib-dev
  libsdl2-dev libepoxy-dev fonts-dejavu-core
  xvfb libgl1-mesa-dri
)
if [ "${1:-}" = fuzz ]; then
  # clang only recommends its sanitizer and libFuzzer runtime.
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
