#!/usr/bin/env bash
# Installs what building and testing need, on Debian 12 as root. Installs only
# what is missing, so running it again is quick.
#   install-deps.sh native   compilers (GCC, and clang with libFuzzer), CMake, GoogleTest,
#                            Google Benchmark
#                            (zip and unzip: the package check and its tests, the stored zip test;
#                            iproute2 and util-linux: the tests' network namespace)
#   install-deps.sh all      native + mingw-w64 (its binutils' objdump checks the
#                            programs' DLL imports), Wine (with the fonts and libraries it
#                            only recommends), Xvfb and screenshot tools
set -euo pipefail
what="${1:-all}"

native=(build-essential clang libclang-rt-14-dev cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pil imagemagick git zip unzip iproute2 util-linux)
windows=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 xvfb x11-apps xdotool fonts-dejavu-core curl)
# Wine only recommends these, and installs here skip recommendations, so they
# are named: without them a machine shows another picture than ours.
#   fonts-wine        Wine's own fonts: the dialog font (dialog sizes follow it),
#                     Marlett for the caption buttons, the System font of the
#                     news strip
#   fonts-liberation  Arial's metrics, which the main window's texts ask for
#   libgnutls30       Wine's HTTPS (the news file, the support pages)
#   libxrandr2, libxinerama1  the screen's size and monitors
#   libxrender1       anti-aliased text and alpha blending on X
#   libxi6, libxcursor1, libxfixes3  mouse input, cursors (the hand over the
#                     buttons and links), cursor hiding
# Left out of the recommendations: OpenGL, Vulkan, SDL, printing, Kerberos,
# ODBC, video capture, GStreamer and sound plugins, which the programs and
# the scenarios never use (there is no sound device on the test display).
wine_recommended=(fonts-wine fonts-liberation libgnutls30 libxrandr2 libxinerama1 libxrender1 libxi6 libxcursor1 libxfixes3)

pkgs=("${native[@]}")
[ "$what" = all ] && pkgs+=("${windows[@]}" "${wine_recommended[@]}")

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
