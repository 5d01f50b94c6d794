#!/usr/bin/env bash
# The program's main job: build the Windows programs and run Tarnwick under
# Wine on a virtual display. Grows into the practice-board demo with a report.
set -euo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
bash scripts/install-deps.sh all
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" >/dev/null
. scripts/lib/wine-env.sh
wine_env_start
trap wine_env_stop EXIT
if [ -x scripts/demo.sh ]; then
  exec bash scripts/demo.sh
fi
wine build/mingw/app/tarnwick.exe --smoke
echo "tarnwick.exe started and closed cleanly."
