#!/usr/bin/env bash
# The news download against a loopback server that misbehaves
# (tests/wine/hostile_news_server.py): a body without end, a gzip bomb, a
# redirect to another host, headers and then silence, no answer at all. For
# each, tarnwick.exe keeps answering its window's messages, logs the failure
# once with its reason, its private memory stays within 2 MiB of the start
# against the server that answers nothing, the user's folders (temporary
# files, internet cache, log) grow by less than 2 MiB, and no twticker-*.tmp
# is left.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
app_begin || exit 1
PLAY_PROBE=build/mingw/tests/win32/e2e/play_probe.exe
[ -f "$PLAY_PROBE" ] || { echo "missing $PLAY_PROBE: build the mingw preset first"; exit 1; }
USERS="$WINEPREFIX/drive_c/users"
LIMIT_KB=2048

server_port() {  # $1 = server's output file
  local port=""
  for _ in $(seq 1 50); do
    port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$1")
    [ -n "$port" ] && break
    sleep 0.1
  done
  echo "$port"
}

private_kb() {  # the least of three readings, in KiB
  for _ in 1 2 3; do wine "$PLAY_PROBE" resources | tr -d '\r'; sleep 0.2; done |
    sed -n 's/^gdi=[0-9]* private=\([0-9]*\).*/\1/p' | sort -n | head -n 1 | awk '{ print int($1 / 1024) }'
}

log_file() { find "$USERS" -name tarnwick.log -path '*Tarnwick*' 2>/dev/null | head -n 1; }

# run_case MODE REASON: one start against the server in MODE; REASON is a
# text the log line must hold. The first case's memory is the baseline.
BASE_PRIVATE=""
run_case() {
  local mode="$1" reason="$2" out="build/wine-run/hostile-$1.server" port log before lines note private disk
  python3 -u tests/wine/hostile_news_server.py "$mode" >"$out" 2>"$out.requests" &
  local server=$!
  app_helper "$server"
  port=$(server_port "$out")
  [ -n "$port" ] || { app_fail "$mode: the server did not start"; return; }
  app_prepare "hostile-$mode" '[TICKER]' "Host=http://127.0.0.1:$port"
  log=$(log_file)
  before=0; [ -n "$log" ] && before=$(wc -l <"$log")
  local disk_before; disk_before=$(du -sk "$USERS" | awk '{ print $1 }')
  app_start || return
  # The download gives up within its 15 s; a little more for the log line.
  local waited=0 found=""
  while [ "$waited" -lt 25 ]; do
    log=$(log_file)
    if [ -n "$log" ]; then
      found=$(tail -n +"$((before + 1))" "$log" | grep 'News ticker: ' || true)
      [ -n "$found" ] && break
    fi
    sleep 1; waited=$((waited + 1))
  done
  app_expect app_main_probe status "Game Not Found"
  private=$(private_kb)
  disk=$(( $(du -sk "$USERS" | awk '{ print $1 }') - disk_before ))
  echo "$mode: private ${private:-?} KiB, folders +$disk KiB, log: ${found:-nothing}"
  [ -n "$BASE_PRIVATE" ] || BASE_PRIVATE="$private"
  [ "$(grep -c 'News ticker: ' <<<"$found")" -eq 1 ] || app_fail "$mode: the log does not say once why the download failed: $found"
  grep -qF "$reason" <<<"$found" || app_fail "$mode: the log line does not say \"$reason\": $found"
  if [ -n "$BASE_PRIVATE" ] && [ -n "$private" ]; then
    [ $((private - BASE_PRIVATE)) -lt "$LIMIT_KB" ] || app_fail "$mode: private memory grew by $((private - BASE_PRIVATE)) KiB"
  else
    app_fail "$mode: no memory figures"
  fi
  [ "$disk" -lt "$LIMIT_KB" ] || app_fail "$mode: the user's folders grew by $disk KiB"
  app_close
  local left; left=$(find "$USERS" -name 'twticker-*.tmp' 2>/dev/null)
  [ -z "$left" ] || { app_fail "$mode: temporary files left: $left"; rm -f $left; }
  kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
  case "$mode" in
    redirect) ! grep -q 'news.example.org' "$out.requests" || app_fail "redirect: the redirect was followed" ;;
  esac
  [ "$mode" = gzip ] && { grep -q 'request /tickertext/ticker.txt identity' "$out.requests" || app_fail "gzip: the request asked for more than identity: $(cat "$out.requests")"; }
  return 0
}

run_case silent "not finished within 15 s"
run_case stream "longer than 1048576 bytes"
run_case gzip "Ticker file is empty"
run_case redirect "a redirect to http://news.example.org:"
run_case hang "not finished within 15 s"
app_finish ticker_hostile
