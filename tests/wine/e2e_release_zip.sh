#!/usr/bin/env bash
# The download zip works on its own, as the player's guide says: unpacked
# into a fresh folder of a fresh Wine prefix (no build folder, no earlier
# settings), practice-board.exe and tarnwick.exe started from there find each
# other; AutoPlay plays a game and "Games: 1" counts it; the About box and the
# file properties of tarnwick.exe show the version in the zip's name; OK in
# Program options writes its option into Varnhold.ini beside the program
# (which holds only the loopback hosts before).
#   TW_PACKAGE_BUILD   build folder that made the zip (default build/mingw);
#                      its probes drive the programs
# Run by scripts/wine-tests.sh (on its display, with a prefix of its own);
# on its own it also starts its own display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/e2e.sh"
cd "$TW_ROOT" || exit 1
BUILD="${TW_PACKAGE_BUILD:-build/mingw}"

if [ ! -f "$BUILD/package-file.txt" ] || [ ! -f "$BUILD/$(cat "$BUILD/package-file.txt")" ]; then
  e2e_fail "no zip in $BUILD: cmake --build --preset mingw --target package"
  exit 1
fi
ZIP="$TW_ROOT/$BUILD/$(cat "$BUILD/package-file.txt")"
VERSION="$(basename "$ZIP")"; VERSION="${VERSION#Tarnwick-}"; VERSION="${VERSION%-win64.zip}"
E2E_PROBE="$TW_ROOT/$BUILD/tests/win32/e2e/play_probe.exe"
MAIN_PROBE="$TW_ROOT/$BUILD/tests/win32/app/mainwin_probe.exe"
for f in "$E2E_PROBE" "$MAIN_PROBE"; do
  [ -f "$f" ] || { e2e_fail "missing $f: build the mingw preset first"; exit 1; }
done

# A prefix made for this run only, on the caller's display when there is one.
export WINEPREFIX="$TW_ROOT/build/wine-release-zip"
rm -rf "$WINEPREFIX"
if [ -n "${DISPLAY:-}" ]; then TW_DISPLAY_NUM="${DISPLAY#:}"; fi
E2E_OWN_ENV=1
wine_env_start || { e2e_fail "the fresh Wine prefix could not be made"; exit 1; }

# Unpacked where a player would put it; the board's log and screenshots go
# elsewhere, so the folder holds only what the zip and the program put there.
FOLDER_WIN='C:\Games\Tarnwick'
E2E_DIR="$WINEPREFIX/drive_c/Games/Tarnwick"
mkdir -p "$E2E_DIR"
unzip -q "$ZIP" -d "$E2E_DIR" || { e2e_fail "$ZIP could not be unpacked"; exit 1; }
E2E_BOARD="$E2E_DIR/practice-board.exe"
OUT="$TW_ROOT/build/e2e/release_zip"
rm -rf "$OUT"; mkdir -p "$OUT"
E2E_LOG="$OUT/board.log"
echo "unpacked $(basename "$ZIP") into $FOLDER_WIN: $(ls "$E2E_DIR" | tr '\n' ' ')"
# Settings that only point the web addresses at loopback, as in every scenario.
tw_write_settings "$E2E_DIR/Varnhold.ini"
# Started from their folder, as a double click does.
cd "$E2E_DIR" || exit 1

e2e_start_board --shots 8 --seed 7 || exit 1
e2e_start_app || exit 1
e2e_expect slot 0 15000 "Monitoring game..."
e2e_expect press autoplay
e2e_expect button autoplay 3000 pressed
e2e_wait_games 1 120
e2e_wait_count 'phase=results target=ok' 1 10
e2e_expect slot 2 5000 "Games: 1"
e2e_screenshot "$OUT/one-game.png"
e2e_expect press autoplay
e2e_expect slot 0 5000 "Monitoring game..."

wine "$MAIN_PROBE" version "$FOLDER_WIN\\tarnwick.exe" "$VERSION" || e2e_fail "the About box or the file properties do not show $VERSION"

! grep -q '^AlwaysOnTop' "$E2E_DIR/Varnhold.ini" || e2e_fail "Varnhold.ini named AlwaysOnTop before Program options' OK"
wine "$MAIN_PROBE" options || e2e_fail "Program options did not take OK"
if [ -f "$E2E_DIR/Varnhold.ini" ]; then
  grep -q '^AlwaysOnTop:=1' "$E2E_DIR/Varnhold.ini" || e2e_fail "Varnhold.ini lacks the option just saved"
else
  e2e_fail "OK in Program options wrote no Varnhold.ini beside tarnwick.exe"
fi
e2e_stop_app
cd "$TW_ROOT" || exit 1

if e2e_finish e2e_release_zip; then
  # The prefix is large; keep it only when it shows a fault.
  e2e_cleanup
  wine_env_stop
  E2E_OWN_ENV=""
  rm -rf "$WINEPREFIX"
else
  exit 1
fi
