# Sourced by the Wine scenarios that run tarnwick.exe by itself (no practice
# board): a folder of its own with its settings file, start, close, and checks
# that count their failures. Checks must run in the scenario's own shell,
# never inside $( ... ) or a pipeline, or their failures would be lost.
#   app_begin                    Wine display (the caller's or its own), cleanup trap
#   app_prepare NAME [LINE...]   build/wine-run/NAME/tarnwick.exe and its Varnhold.ini
#                                (the LINEs and the loopback hosts)
#   app_start                    start it and wait for its main window
#   app_close                    close the window; the process must end with code 0
#   app_expect CMD...            run a check; a failure is counted
#   app_fail TEXT                count a failure
#   app_helper PID               a helper process (e.g. a server) to stop at the end
#   app_finish NAME              summary line; non-zero status after any failure
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/wine-env.sh"
APP_EXE=build/mingw/app/tarnwick.exe
APP_MAIN_PROBE=build/mingw/tests/win32/app/mainwin_probe.exe
APP_START_PROBE=build/mingw/tests/win32/app/start_probe.exe
APP_DIR=""
APP_PID=""
APP_FAILURES=0
APP_RC=0
APP_OWN_ENV=""
APP_HELPERS=()

app_begin() {
  cd "$TW_ROOT" || return 1
  if [ -z "${DISPLAY:-}" ]; then wine_env_start; APP_OWN_ENV=1; fi
  trap 'app_cleanup; if [ -n "$APP_OWN_ENV" ]; then wine_env_stop; fi' EXIT
  for f in "$APP_EXE" "$APP_MAIN_PROBE" "$APP_START_PROBE"; do
    [ -f "$f" ] || { echo "missing $f: build the mingw preset first"; return 1; }
  done
}

app_prepare() {
  APP_DIR="build/wine-run/$1"; shift
  rm -rf "$APP_DIR"
  mkdir -p "$APP_DIR"
  cp "$APP_EXE" "$APP_DIR/tarnwick.exe"
  tw_write_settings "$APP_DIR/Varnhold.ini" "$@"
}

app_fail() {
  echo "FAIL: $*"
  APP_FAILURES=$((APP_FAILURES + 1))
}

app_expect() {
  "$@" || app_fail "$*"
}

app_helper() { APP_HELPERS+=("$1"); }

# app_news_server NAME TEXT: python3's http.server on 127.0.0.1, on a port
# the system picks, serving one news record TEXT current from yesterday to
# tomorrow from build/wine-run/NAME-www; stopped with the scenario. Sets
# NEWS_PORT and NEWS_SERVER_LOG (the server's request log).
app_news_server() {
  local www="build/wine-run/$1-www"
  NEWS_SERVER_LOG="build/wine-run/$1-server.log"
  NEWS_PORT=""
  rm -rf "$www"
  mkdir -p "$www/tickertext"
  printf '%s 8:00 AM\r\n%s 11:30 PM\r\n60\r\nALL\r\n%s\r\n' \
    "$(date -d yesterday +%-m/%-d/%Y)" "$(date -d tomorrow +%-m/%-d/%Y)" "$2" >"$www/tickertext/ticker.txt"
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$www" >"$NEWS_SERVER_LOG" 2>&1 &
  app_helper $!
  for _ in $(seq 1 50); do
    NEWS_PORT=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9][0-9]*\).*/\1/p' "$NEWS_SERVER_LOG")
    [ -n "$NEWS_PORT" ] && return 0
    sleep 0.1
  done
  app_fail "the loopback news server did not start: $(cat "$NEWS_SERVER_LOG")"
  return 1
}

app_main_probe() { wine "$APP_MAIN_PROBE" "$@"; }
app_start_probe() { wine "$APP_START_PROBE" "$@"; }

app_start() {
  wine "$APP_DIR/tarnwick.exe" &
  APP_PID=$!
  app_main_probe wait 15000 || { app_fail "the main window did not appear"; return 1; }
}

# app_wait_end PID TENTHS: waits up to TENTHS tenths of a second for process
# PID (a child of this shell) to end and sets APP_RC to its exit code, or to
# "running". Sets a variable rather than printing: `wait` inside $( ... )
# would not know this shell's children.
app_wait_end() {
  local waited=0
  APP_RC=0
  while kill -0 "$1" 2>/dev/null && [ "$waited" -lt "$2" ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$1" 2>/dev/null; then APP_RC=running; return; fi
  wait "$1" || APP_RC=$?
}

app_close() {
  [ -n "$APP_PID" ] || return 0
  app_main_probe close >/dev/null || app_fail "the close request found no main window"
  app_wait_end "$APP_PID" 100
  case "$APP_RC" in
    0) ;;
    running) app_fail "tarnwick.exe did not end after its window was closed"; kill "$APP_PID" 2>/dev/null || true ;;
    *) app_fail "tarnwick.exe ended with exit code $APP_RC" ;;
  esac
  APP_PID=""
}

app_finish() {
  if [ "$APP_FAILURES" -ne 0 ]; then
    echo "$1: $APP_FAILURES failures"
    return 1
  fi
  echo "$1: all checks passed"
}

# Leaves nothing running, whatever happened (for an EXIT trap).
app_cleanup() {
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    app_main_probe close >/dev/null 2>&1 || true
    sleep 1
    kill "$APP_PID" 2>/dev/null || true
  fi
  local pid
  for pid in "${APP_HELPERS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
