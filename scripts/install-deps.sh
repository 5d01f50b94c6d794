#!/usr/bin/env bash
# Installs what building and testing need, on Debian 12 as root. Installs only
# what is missing, so running it again is quick.
#   install-deps.sh native   compilers (GCC, and clang with libFuzzer), CMake, GoogleTest,
#                            Google Benchmark
#   install-deps.sh all      native + mingw-w64, Wine, Xvfb and screenshot tools
set -euo pipefail
what="${1:-all}"

native=(build-essential clang libclang-rt-14-dev cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pil imagemagick git)
windows=(g++-mingw-w64-x86-64 wine wine64 xvfb x11-apps xdotool fonts-dejavu-core curl)

pkgs=("${native[@]}")
[ "$what" = all ] && pkgs+=("${windows[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
