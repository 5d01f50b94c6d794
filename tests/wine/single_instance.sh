#!/usr/bin/env bash
# One assistant at a time: a second start of tarnwick.exe, from its folder or
# from another copy, brings the running assistant's window forward and ends
# with exit code 0, leaving one main window. When the running one hides in
# the tray, the second start brings it back: shown, restored, in front.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
app_begin || exit 1

# second_start EXE: it ends by itself within 10 s with exit code 0.
second_start() {
  wine "$1" &
  local pid=$!
  app_wait_end "$pid" 100
  case "$APP_RC" in
    0) ;;
    running) app_fail "the second tarnwick.exe ($1) did not end"; kill "$pid" 2>/dev/null || true ;;
    *) app_fail "the second tarnwick.exe ($1) ended with exit code $APP_RC" ;;
  esac
}

app_prepare single-instance '[GENERAL]' 'MinimizeToTray:=1'
app_start || exit 1

second_start "$APP_DIR/tarnwick.exe"
app_expect app_start_probe count 1
kill -0 "$APP_PID" 2>/dev/null || app_fail "the first tarnwick.exe is gone"
app_expect app_start_probe forward 3000

# Hidden in the tray; the second start is another copy of the program.
app_expect app_start_probe hide
second_start "$APP_EXE"
app_expect app_start_probe forward 5000
app_expect app_start_probe count 1

app_close
app_finish single_instance
