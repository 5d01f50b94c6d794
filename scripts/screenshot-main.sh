#!/usr/bin/env bash
# Saves a PNG of Tarnwick's main window, or of one of its dialogs, as it
# looks under Wine.
#   bash scripts/screenshot-main.sh [output.png] [collapsed|about|options|instructions|bug-report|seen]
# Default output: build/screenshots/main-window.png. With "collapsed" the
# window is collapsed to its buttons first; a dialog's name opens it from
# its menu and saves the dialog instead. Needs the mingw build.
set -euo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
OUT="${1:-build/screenshots/main-window.png}"
MODE="${2:-}"
EXE=build/mingw/app/tarnwick.exe
PROBE=build/mingw/tests/win32/app/mainwin_probe.exe
[ -f "$EXE" ] && [ -f "$PROBE" ] || { echo "build the mingw preset first: cmake --preset mingw && cmake --build --preset mingw"; exit 1; }
command -v import >/dev/null || { echo "imagemagick's import is needed"; exit 1; }

. scripts/lib/wine-env.sh
wine_env_start
APP_PID=""
cleanup() {
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    wine "$PROBE" close >/dev/null 2>&1 || true
    sleep 1
    kill "$APP_PID" 2>/dev/null || true
  fi
  wine_env_stop
}
trap cleanup EXIT

# A folder of its own with no settings file: the window opens at its first
# place, expanded, whatever an earlier run left.
RUN_DIR=build/screenshots/run
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"
cp "$EXE" "$RUN_DIR/tarnwick.exe"
wine "$RUN_DIR/tarnwick.exe" &
APP_PID=$!
wine "$PROBE" wait 15000
if [ "$MODE" = "collapsed" ]; then
  wine "$PROBE" collapse-only
fi
# Let the monitor timer write its first status line.
sleep 1.5
dialog_title=""
case "$MODE" in
  about) command=32774; dialog_title="About Tarnwick" ;;
  options) command=32771; dialog_title="Program options" ;;
  instructions) command=32781; dialog_title="Tarnwick Instructions" ;;
  bug-report) command=32777; dialog_title="Send Bug Report" ;;
  seen) command=32783; dialog_title="What Tarnwick sees" ;;
esac
if [ -n "$dialog_title" ]; then
  wine "$PROBE" command "$command"
  read -r X Y W H < <(wine "$PROBE" rect-of "$dialog_title" | tr -d '\r')
else
  read -r X Y W H < <(wine "$PROBE" rect | tr -d '\r')
fi
mkdir -p "$(dirname "$OUT")"
import -display "$DISPLAY" -window root -crop "${W}x${H}+${X}+${Y}" +repage "$OUT"
echo "saved $OUT (${W}x${H})"
