#!/usr/bin/env bash
# Shows the practice board under Wine on the private Xvfb display and saves a
# screenshot of the whole screen.
#   scripts/board-screenshot.sh [out.png] [board options ...]
# Board options are those of practice-board.exe (for example --until is not
# available there, but --sidebar 997, --dark, --noise 10 and --origin X,Y are).
# The click log goes to build/board-screenshot.log.
set -euo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
out="${1:-build/board-screenshot.png}"
shift || true

exe=build/mingw/tools/practice_board/win32/practice-board.exe
if [ ! -f "$exe" ]; then
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw -j2 --target practice-board >/dev/null
fi

. scripts/lib/wine-env.sh
wine_env_start
board_pid=""
cleanup() {
  if [ -n "$board_pid" ]; then kill "$board_pid" 2>/dev/null || true; wait "$board_pid" 2>/dev/null || true; fi
  wine_env_stop
}
trap cleanup EXIT

title="Dalvo - Practice"
wine "$exe" --pos 0,0 --title "$title" --log build/board-screenshot.log "$@" &
board_pid=$!
# Wait until the window is mapped, then give it a moment to paint.
for _ in $(seq 1 100); do
  if xdotool search --name "^${title}\$" >/dev/null 2>&1; then break; fi
  sleep 0.2
done
sleep 1
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "saved $out"
