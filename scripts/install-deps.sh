#!/usr/bin/env bash
# Installs every Debian package that building, running, testing, fuzzing and
# benchmarking Torvane needs. Safe to run again; runs as root or through sudo.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format git
  # core and server
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl curl
  # GUI
  libgtkmm-4.0-dev libwebkitgtk-6.0-dev fonts-noto-cjk
  # tests
  libgtest-dev libgmock-dev xvfb xauth dbus dbus-x11 desktop-file-utils
  imagemagick procps psmisc x11-utils
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # benchmarks
  libbenchmark-dev wrk nginx-light hyperfine time xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
