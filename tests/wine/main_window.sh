#!/usr/bin/env bash
# tarnwick.exe as the user meets it: the main window with its title, buttons,
# hint view and "Game Not Found" status (the hint buttons greyed out; AutoPlay
# pressed says "Open the game in your browser first" for a few seconds), all
# of them also as a screen reader reads them, Collapse/Expand, the About box, the options dialog (Always on
# top follows its OK, also when the settings file cannot be written, which a
# message says; AlwaysOnTop=0 starts it not top-most), every menu entry (the
# six Rooms entries open one address, the support pages their own),
# minimising to the task bar or (MinimizeToTray=1) into the tray and back, the
# tray menu, the larger window on a 120 dpi screen and after a move to a
# 144 dpi monitor, the window's place and collapsed state after a restart
# (not a place on no monitor), the news ticker only when Ctrl is not held at start-up;
# closing the window (close box, Exit, Exit while the About box is open) ends the
# process with exit code 0.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -euo pipefail
: "${TW_ROOT:?TW_ROOT must name the repository}"
cd "$TW_ROOT"
. scripts/lib/wine-env.sh
OWN_ENV=""
if [ -z "${DISPLAY:-}" ]; then
  wine_env_start
  OWN_ENV=1
fi
DPI_KEY='HKCU\Control Panel\Desktop'
BROWSER_KEY='HKCU\Software\Wine\WineBrowser'
cleanup() {
  # The prefix is shared with the other Windows tests: never leave it dense,
  # nor with the stand-in browser.
  wine reg delete "$DPI_KEY" /v LogPixels /f >/dev/null 2>&1 || true
  wine reg delete "$BROWSER_KEY" /v Browsers /f >/dev/null 2>&1 || true
  if [ -n "$OWN_ENV" ]; then wine_env_stop; fi
}
trap cleanup EXIT

EXE=build/mingw/app/tarnwick.exe
PROBE=build/mingw/tests/win32/app/mainwin_probe.exe
[ -f "$EXE" ] && [ -f "$PROBE" ] || { echo "build the mingw preset first"; exit 1; }

# A folder of its own, so the settings file beside the program is this test's.
RUN_DIR=build/wine-main-window
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"
cp "$EXE" "$RUN_DIR/tarnwick.exe"
# Every start names loopback hosts (the one without a settings file aside).
tw_write_settings "$RUN_DIR/Varnhold.ini"

# Wine's shell hands web addresses to winebrowser, which starts the first
# program of its Browsers list: here one that only writes the address down.
BROWSER_LOG="$RUN_DIR/opened-pages.txt"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$PWD/$BROWSER_LOG" > "$RUN_DIR/browser.sh"
chmod +x "$RUN_DIR/browser.sh"
: > "$BROWSER_LOG"
wine reg add "$BROWSER_KEY" /v Browsers /d "$PWD/$RUN_DIR/browser.sh" /f >/dev/null 2>&1

failures=0
probe() {
  if ! wine "$PROBE" "$@"; then
    echo "main_window: probe $1 failed"
    failures=$((failures + 1))
  fi
}

APP_PID=""
start_app() {
  wine "$RUN_DIR/tarnwick.exe" &
  APP_PID=$!
  if ! wine "$PROBE" wait 15000; then
    echo "main_window: the main window did not appear"
    kill "$APP_PID" 2>/dev/null || true
    exit 1
  fi
}

# Closes the window (probe command close: the close box; exit: the tray
# menu's Exit) and expects the process to end by itself with code 0.
close_app() {
  probe "$1"
  local waited=0
  while kill -0 "$APP_PID" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$APP_PID" 2>/dev/null; then
    echo "main_window: the process did not end after close"
    kill "$APP_PID" 2>/dev/null || true
    failures=$((failures + 1))
    return
  fi
  local rc=0
  wait "$APP_PID" || rc=$?
  if [ "$rc" -ne 0 ]; then echo "main_window: exit code $rc"; failures=$((failures + 1)); fi
}

# Default settings (no settings file): minimising goes to the task bar.
start_app
probe topmost 1
probe layout
probe status Game Not Found
# Nothing for the hint buttons to act on; AutoPlay says what to do.
probe enabled 1004 0
probe enabled 1005 0
probe press 1003
probe status Open the game in your browser first
sleep 2  # the notice holds the line for 6 s; the probe waits 5
probe status Game Not Found
probe accessible
probe skin "$RUN_DIR/tarnwick.exe"
probe collapse
probe about
probe minimize-taskbar
probe menus "$RUN_DIR/tarnwick.exe" "$BROWSER_LOG"
probe options
# Exit from the tray menu while the About box is open: both go.
close_app exit-over-about

# MinimizeToTray=1: minimising hides the window into the tray. AlwaysOnTop=0:
# the window starts not top-most.
tw_write_settings "$RUN_DIR/Varnhold.ini" '[GENERAL]' 'MinimizeToTray:=1' 'AlwaysOnTop:=0'
start_app
probe topmost 0
probe minimize-tray
probe tray-menu
close_app exit

# The news ticker from a loopback server: shown after a plain start, left out
# when Ctrl is held while the program starts. The probe starts and closes the
# program itself.
tw_write_settings "$RUN_DIR/Varnhold.ini"
probe ticker-start "$RUN_DIR/tarnwick.exe" plain
probe ticker-start "$RUN_DIR/tarnwick.exe" ctrl

# A 120 dpi screen: the window grows to 233 x 387 and the hint view to
# 220 x 180. Each process reads the density when it starts, so the setting is
# taken back as soon as the window is up.
tw_write_settings "$RUN_DIR/Varnhold.ini"
wine reg add "$DPI_KEY" /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
start_app
wine reg delete "$DPI_KEY" /v LogPixels /f >/dev/null 2>&1 || true
probe dense 233 387
probe layout
close_app close

# Dragged onto a 144 dpi monitor (the system sends WM_DPICHANGED): the window
# moves to the suggested place and is laid out as it starts on a 144 dpi
# screen; back on a 96 dpi monitor it has its start-up size again.
tw_write_settings "$RUN_DIR/Varnhold.ini"
start_app
START_SIZE=$(wine "$PROBE" rect | awk '{print $3, $4}')
probe dpi-changed 144
probe dense 233 396
probe layout
probe dpi-changed 96
probe size "$START_SIZE"
probe layout
close_app close

# The window opens where it was closed, collapsed when it was: the place is
# kept in the settings file. A place on no monitor (one since removed) is not
# taken: the window opens where the system puts it.
rm -f "$RUN_DIR/Varnhold.ini"
start_app
DEFAULT_PLACE=$(wine "$PROBE" rect | awk '{print $1, $2}')
probe move 317 143
probe collapse-only
close_app close
if ! grep -q $'^Left=317\r$' "$RUN_DIR/Varnhold.ini" || ! grep -q $'^Top=143\r$' "$RUN_DIR/Varnhold.ini" ||
   ! grep -q $'^Collapsed=1\r$' "$RUN_DIR/Varnhold.ini"; then
  echo "main_window: the settings file does not keep the window's place:"; cat "$RUN_DIR/Varnhold.ini"
  failures=$((failures + 1))
fi
start_app
probe place 317 143 collapsed
close_app close
printf '[WINDOW]\r\nLeft=-2400\r\nTop=-1800\r\nCollapsed=0\r\n' > "$RUN_DIR/Varnhold.ini"
start_app
probe place "$DEFAULT_PLACE" expanded
close_app close

# A settings file that cannot be written (a folder stands in its place): OK
# says so, and the new values are in use all the same.
rm -f "$RUN_DIR/Varnhold.ini"
mkdir "$RUN_DIR/Varnhold.ini"
start_app
probe options-unsaved
close_app close
rmdir "$RUN_DIR/Varnhold.ini"

if [ "$failures" -ne 0 ]; then
  echo "main_window: $failures failures"
  exit 1
fi
echo "main_window: all checks passed"
