#!/usr/bin/env bash
# Installs the Debian 12 packages quib builds, runs and tests with.
# Idempotent: only what is missing is installed. Works as root or through sudo.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang pkg-config
  # libraries
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins
  libjpeg62-turbo-dev libpng-dev libtiff-dev zlib1g-dev liblzma-dev libstb-dev
  libcurl4-openssl-dev libssl-dev openssl
  # run time: fonts and MP3 playback
  fonts-arphic-uming gstreamer1.0-plugins-good gstreamer1.0-libav
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pyftpdlib xvfb xauth xdotool openbox
  imagemagick libjpeg-turbo-progs file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
  run() { sudo "$@"; }
else
  echo "install-deps: missing packages and neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run apt-get update -qq || run apt-get update
run env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
