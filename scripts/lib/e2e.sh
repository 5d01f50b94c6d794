# Sourced by the end-to-end scenarios (tests/wine/e2e_*.sh) and the demo
# (scripts/demo.sh): runs tarnwick.exe beside practice-board.exe on the Wine
# display and follows the board's click log. Start with e2e_begin.
#
# Failed checks (e2e_fail) are lines of a file, not a shell variable: a check
# inside $( … ) or a pipeline runs in a subshell, whose variables are lost,
# but its line in the file stays and is counted. Sourcing this file sets the
# script's EXIT trap: whatever the script started is stopped, and a script
# that recorded a failed check never ends with status 0.
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/wine-env.sh"
# TW_APP_EXE: another build of the program to run (e.g. an earlier one, to
# compare measurements).
E2E_EXE="${TW_APP_EXE:-build/mingw/app/tarnwick.exe}"
E2E_BOARD=build/mingw/tools/practice_board/win32/practice-board.exe
E2E_PROBE=build/mingw/tests/win32/e2e/play_probe.exe
E2E_TITLE="Dalvo - Practice"
E2E_APP_PID=""
E2E_BOARD_PID=""
E2E_DIR=""
E2E_LOG=""
E2E_OWN_ENV=""
E2E_APP_LOG_FROM=0
E2E_APP_FAILURES_AT_START=0
E2E_FAILURE_LOG=$(mktemp "${TMPDIR:-/tmp}/tw-e2e-failures.XXXXXX") ||
  { echo "FAIL: no file for the failure count" >&2; exit 1; }

# Uses the Wine display of the caller (scripts/wine-tests.sh), or starts one
# of its own; whatever runs is stopped when the script exits.
e2e_begin() {
  cd "$TW_ROOT" || return 1
  if [ -z "${DISPLAY:-}" ] || [ "${1:-}" = own-display ]; then
    E2E_OWN_ENV=1
    wine_env_start || { e2e_fail "the Wine environment did not start"; return 1; }
  fi
  e2e_require_build
}

# The script's end: stops what runs, and turns a status 0 into 1 when a check
# failed (a script that exits early or forgets e2e_finish stays honest).
e2e_on_exit() {
  local status=$? failures
  e2e_cleanup
  if [ -n "$E2E_OWN_ENV" ]; then wine_env_stop; fi
  failures=$(e2e_failure_count)
  rm -f "$E2E_FAILURE_LOG"
  if [ "$status" -eq 0 ] && [ "$failures" -ne 0 ]; then
    echo "$failures failed checks: exit status 1" >&2
    exit 1
  fi
  exit "$status"
}
trap e2e_on_exit EXIT

e2e_require_build() {
  for f in "$E2E_EXE" "$E2E_BOARD" "$E2E_PROBE"; do
    [ -f "$f" ] || { echo "missing $f: build the mingw preset first"; return 1; }
  done
}

# e2e_prepare NAME [settings lines...]: a fresh folder with its own copy of
# the program, so the settings file beside it is this run's.
e2e_prepare() {
  E2E_DIR="build/e2e/$1"; shift
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  cp "$E2E_EXE" "$E2E_DIR/tarnwick.exe"
  tw_write_settings "$E2E_DIR/Varnhold.ini" "$@"
  E2E_LOG="$E2E_DIR/board.log"
}

# e2e_fail TEXT...: counts a failed check (also from a subshell) and says so
# on stderr, which a command substitution does not swallow.
e2e_fail() {
  echo "FAIL: $*" >&2
  echo "$*" >>"$E2E_FAILURE_LOG"
}

# Failed checks so far; a failure log that went missing counts as one.
e2e_failure_count() {
  if [ ! -f "$E2E_FAILURE_LOG" ]; then echo 1; return; fi
  wc -l <"$E2E_FAILURE_LOG" | tr -d ' '
}

e2e_probe() { wine "$E2E_PROBE" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# Checks with the probe; a failed check is counted, the scenario goes on.
e2e_expect() {
  if ! e2e_probe "$@"; then e2e_fail "play_probe $*"; return 1; fi
}

# e2e_start_app [X Y]: the assistant's main window right of the board, where
# it covers nothing (by default at 1024,60, beside a page of 1000 pixels).
e2e_start_app() {
  E2E_APP_LOG_FROM=$(e2e_app_log_lines)
  E2E_APP_FAILURES_AT_START=$(e2e_failure_count)
  wine "$E2E_DIR/tarnwick.exe" &
  E2E_APP_PID=$!
  e2e_probe wait 15000 || { e2e_fail "the main window did not appear"; return 1; }
  e2e_probe move "${1:-1024}" "${2:-60}" >/dev/null || e2e_fail "the main window could not be placed"
}

# e2e_start_board [board options...]: the practice board at the screen's
# top-left corner, logging into $E2E_LOG.
e2e_start_board() {
  rm -f "$E2E_LOG"
  wine "$E2E_BOARD" --pos 0,0 --title "$E2E_TITLE" --log "$E2E_LOG" "$@" &
  E2E_BOARD_PID=$!
  e2e_wait_log '^# client ' 15 || return 1
}

# e2e_wait_log PATTERN SECONDS: waits for a line of the board's log.
e2e_wait_log() { e2e_wait_count "$1" 1 "$2"; }

# e2e_wait_games N SECONDS: waits until the board has ended N games; gives
# up early when no click has come for 30 s (the screen is kept as stalled.png).
e2e_wait_games() {
  local tenths=$(($2 * 10)) clicks last=0 quiet=0
  for _ in $(seq 1 "$tenths"); do
    [ "$(e2e_games)" -ge "$1" ] && return 0
    clicks=$(e2e_clicks)
    if [ "$clicks" != "$last" ]; then last=$clicks; quiet=0; else quiet=$((quiet + 1)); fi
    if [ "$quiet" -ge 300 ]; then
      e2e_screenshot "$E2E_DIR/stalled.png"
      e2e_fail "no click for 30 s after click $clicks (game $(( $(e2e_games) + 1 )))"
      return 1
    fi
    sleep 0.1
  done
  e2e_fail "the board did not end $1 games within $2 s (ended $(e2e_games))"
  return 1
}

# e2e_wait_count PATTERN N SECONDS: waits until N lines of the board's log
# match PATTERN.
e2e_wait_count() {
  local tenths=$(($3 * 10))
  for _ in $(seq 1 "$tenths"); do
    [ "$(e2e_count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  e2e_fail "the board's log has $(e2e_count "$1") lines of \"$1\", not $2, after $3 s"
  return 1
}

e2e_count() { local n; n=$(grep -c -- "$1" "$E2E_LOG" 2>/dev/null); echo "${n:-0}"; }
e2e_games() { e2e_count '^# game over '; }
e2e_clicks() { e2e_count '^[0-9]'; }

# e2e_tally: what the board's log says of the clicks so far, in
# TALLY_SHOTS (during a game), TALLY_POPPED (popped a group), TALLY_SWAPS
# (swapped the shooter's ball), TALLY_EMPTY (into empty playfield),
# TALLY_OTHER (at a ball of another colour) and TALLY_STRAY (beside the
# playfield and the game's buttons).
e2e_tally() {
  TALLY_SHOTS=$(e2e_count 'phase=playing')
  TALLY_POPPED=$(e2e_count 'target=ball .* hit=1')
  TALLY_OTHER=$(e2e_count 'target=ball .* hit=0')
  TALLY_SWAPS=$(e2e_count 'target=shooter')
  TALLY_EMPTY=$(e2e_count 'target=empty')
  TALLY_STRAY=$(grep '^[0-9]' "$E2E_LOG" 2>/dev/null | grep -cv 'target=ball\|target=shooter\|target=empty\|target=ok\|target=play')
}

# e2e_expect_clean_shots [LABEL]: after e2e_tally, no shot into empty
# playfield or at a ball of another colour, no click beside the playfield
# and the game's buttons.
e2e_expect_clean_shots() {
  local label="${1:+$1: }"
  [ "$TALLY_STRAY" -eq 0 ] || e2e_fail "$label$TALLY_STRAY clicks outside the playfield and the game's buttons"
  [ "$TALLY_EMPTY" -eq 0 ] || e2e_fail "$label$TALLY_EMPTY shots into empty playfield"
  [ "$TALLY_OTHER" -eq 0 ] || e2e_fail "$label$TALLY_OTHER shots at a ball of another colour"
}

# e2e_game_overs [FIRST [LAST]]: the board's lines of the games it ended,
# from game FIRST (1) to LAST (the last).
e2e_game_overs() {
  local first="${1:-1}" last="${2:-\$}"
  grep '^# game over ' "$E2E_LOG" | sed -n "${first},${last}p"
}

# The best score and the tokens won over those games.
e2e_board_hiscore() { e2e_game_overs "$@" | awk '{ if ($6 > m) m = $6 } END { print m + 0 }'; }
e2e_board_tokens() { e2e_game_overs "$@" | awk '{ t += $8 } END { print t + 0 }'; }

# e2e_expect_counters [GAMES]: the assistant's Games, HiScore and Tokens
# lines say what the board counted over its first GAMES games (all it ended).
e2e_expect_counters() {
  local games="${1:-$(e2e_games)}"
  e2e_expect slot 2 3000 "Games: $games"
  e2e_expect slot 3 3000 "HiScore: $(e2e_board_hiscore 1 "$games")"
  e2e_expect slot 4 3000 "Tokens: $(e2e_board_tokens 1 "$games")"
}

# Page point (x, y) of the board on the screen.
e2e_screen_point() {
  local cx cy
  read -r cx cy < <(sed -n 's/^# client \([0-9-]*\),\([0-9-]*\)$/\1 \2/p' "$E2E_LOG")
  echo "$((cx + $1)) $((cy + $2))"
}

e2e_anchor() { sed -n 's/^# practice board page [0-9]*x[0-9]* anchor \([0-9-]*\),\([0-9-]*\)$/\1 \2/p' "$E2E_LOG"; }

# The assistant's log (every scenario's runs write on in the one prefix).
e2e_app_log() {
  find "$WINEPREFIX/drive_c/users" -path '*AppData/Local/Tarnwick/tarnwick.log' 2>/dev/null | head -n 1
}

e2e_app_log_lines() {
  local log n=""
  log=$(e2e_app_log)
  [ -n "$log" ] && n=$(wc -l <"$log" 2>/dev/null | tr -d ' ')
  echo "${n:-0}"
}

# When a check failed while the assistant ran, what it logged meanwhile and
# the screen as it is are kept beside the board's log, and the log's end is
# shown: a failure that only a full run shows can then be read afterwards.
e2e_keep_evidence() {
  local log
  [ "$(e2e_failure_count)" -gt "$E2E_APP_FAILURES_AT_START" ] || return 0
  [ -n "$E2E_DIR" ] || return 0
  e2e_screenshot "$E2E_DIR/at-failure.png"
  log=$(e2e_app_log)
  [ -n "$log" ] || return 0
  tail -n "+$((E2E_APP_LOG_FROM + 1))" "$log" >"$E2E_DIR/tarnwick.log" 2>/dev/null
  echo "--- the assistant's log while the failed checks ran (last 40 lines; all in $E2E_DIR/tarnwick.log)" >&2
  tail -n 40 "$E2E_DIR/tarnwick.log" | tr -d '\r' >&2
}

# Closes the assistant with its close box and expects a clean end.
e2e_stop_app() {
  [ -n "$E2E_APP_PID" ] || return 0
  e2e_probe close >/dev/null 2>&1 || true
  local waited=0
  while kill -0 "$E2E_APP_PID" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$E2E_APP_PID" 2>/dev/null; then
    e2e_fail "tarnwick.exe did not end after its window was closed"
    e2e_keep_evidence
    kill "$E2E_APP_PID" 2>/dev/null || true
  else
    local rc=0
    wait "$E2E_APP_PID" || rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "tarnwick.exe ended with exit code $rc"
    e2e_keep_evidence
  fi
  E2E_APP_PID=""
}

e2e_stop_board() {
  [ -n "$E2E_BOARD_PID" ] || return 0
  kill "$E2E_BOARD_PID" 2>/dev/null || true
  wait "$E2E_BOARD_PID" 2>/dev/null || true
  E2E_BOARD_PID=""
}

# e2e_screenshot FILE: the whole display as PNG.
e2e_screenshot() {
  mkdir -p "$(dirname "$1")"
  import -display "$DISPLAY" -window root "$1" 2>/dev/null || e2e_fail "no screenshot $1"
}

# e2e_finish NAME: the verdict, as the status of the script's last command.
e2e_finish() {
  local name="$1" failures
  failures=$(e2e_failure_count)
  if [ "$failures" -ne 0 ]; then
    if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then cp "$E2E_FAILURE_LOG" "$E2E_DIR/failures.txt" 2>/dev/null; fi
    echo "$name: $failures failures (board log and screenshots in ${E2E_DIR:-build/e2e})"
    return 1
  fi
  echo "$name: all checks passed"
}

# Leaves nothing running, whatever happened (for an EXIT trap).
e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then
    e2e_probe close >/dev/null 2>&1 || true
    sleep 1
    kill "$E2E_APP_PID" 2>/dev/null || true
  fi
  e2e_stop_board
}

# e2e_click_field N NAME: field NAME= of the board's click N.
e2e_click_field() { grep "^$1 " "$E2E_LOG" | head -1 | tr ' ' '\n' | sed -n "s/^$2=//p"; }

# e2e_expect_clicks_stay SECONDS: no new click reaches the board meanwhile.
e2e_expect_clicks_stay() {
  local before after
  before=$(e2e_clicks)
  sleep "$1"
  after=$(e2e_clicks)
  [ "$before" = "$after" ] || e2e_fail "the board got $((after - before)) clicks while none were due"
}

# e2e_expect_one_popping_shot: after Play Hint, exactly one click reached the
# board, and it popped a group of the shooter's colour.
e2e_expect_one_popping_shot() {
  e2e_wait_log '^1 ' 10
  sleep 3
  [ "$(e2e_clicks)" -eq 1 ] || e2e_fail "Play Hint made $(e2e_clicks) clicks instead of one"
  grep '^1 ' "$E2E_LOG"
  [ "$(e2e_click_field 1 target)" = ball ] && [ "$(e2e_click_field 1 hit)" = 1 ] ||
    e2e_fail "the Play Hint shot did not pop a group of the shooter's colour"
}

# e2e_expect_running: tarnwick.exe is still alive.
e2e_expect_running() {
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "tarnwick.exe is gone"
}
