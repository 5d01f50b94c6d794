#!/usr/bin/env bash
# tarnwick.exe starts, shows its window and, asked to close as its close box
# asks, ends by itself with exit code 0.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
app_begin || exit 1

app_prepare smoke
app_start || exit 1
app_close
app_finish smoke_start_exit
