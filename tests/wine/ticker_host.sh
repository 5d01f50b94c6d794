#!/usr/bin/env bash
# The news ticker's host is a setting. [TICKER] Host naming a plain-HTTP
# server on the loopback address: the ticker fetches /tickertext/ticker.txt
# from it and scrolls in the main window, and the About box reports nothing
# refused. A plain-HTTP host elsewhere: refused, no ticker, and the About box
# says why.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
app_begin || exit 1

# The scenario's own server: python3's http.server on 127.0.0.1, on a port
# the system picks, serving one record current from yesterday to tomorrow.
WWW=build/wine-run/ticker-www
SERVER_LOG=build/wine-run/ticker-server.log
rm -rf "$WWW"
mkdir -p "$WWW/tickertext"
printf '%s 8:00 AM\r\n%s 11:30 PM\r\n60\r\nALL\r\n%s\r\n' \
  "$(date -d yesterday +%-m/%-d/%Y)" "$(date -d tomorrow +%-m/%-d/%Y)" \
  "Tarnwick news from the settings file's host: the weekly tournament starts on Friday" \
  > "$WWW/tickertext/ticker.txt"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$WWW" > "$SERVER_LOG" 2>&1 &
app_helper $!
port=""
for _ in $(seq 1 50); do
  port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9][0-9]*\).*/\1/p' "$SERVER_LOG")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { app_fail "the loopback server did not start"; cat "$SERVER_LOG"; exit 1; }

app_prepare ticker-loopback '[TICKER]' "Host=http://127.0.0.1:$port"
app_start || exit 1
app_expect app_start_probe ticker 10000
grep -q '"GET /tickertext/ticker.txt HTTP' "$SERVER_LOG" || app_fail "the server was not asked for /tickertext/ticker.txt"
app_expect app_start_probe about-says ""
app_close

app_prepare ticker-refused '[TICKER]' 'Host=http://news.example.org'
app_start || exit 1
app_expect app_start_probe no-ticker 3000
app_expect app_start_probe about-says \
  '[TICKER] Host "http://news.example.org" refused: plain HTTP is allowed only for a loopback address'
app_close

app_finish ticker_host
