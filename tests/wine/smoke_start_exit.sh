#!/usr/bin/env bash
# tarnwick.exe starts, shows its window and exits cleanly.
set -euo pipefail
cd "$TW_ROOT"
timeout 60 wine build/mingw/app/tarnwick.exe --smoke
