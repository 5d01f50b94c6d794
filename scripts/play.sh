#!/usr/bin/env bash
# The program's main job: install what is missing, build the Windows
# programs, and let tarnwick.exe play the practice board under Wine on a
# virtual display; ends with a report and screenshots (scripts/demo.sh).
#   bash scripts/play.sh [games]    (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" >/dev/null
exec bash scripts/demo.sh "$@"
