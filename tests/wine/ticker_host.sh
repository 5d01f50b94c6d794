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

# The scenario's own loopback server, serving one record.
app_news_server ticker "Tarnwick news from the settings file's host: the weekly tournament starts on Friday" || exit 1

app_prepare ticker-loopback '[TICKER]' "Host=http://127.0.0.1:$NEWS_PORT"
app_start || exit 1
app_expect app_start_probe ticker 10000
grep -q '"GET /tickertext/ticker.txt HTTP' "$NEWS_SERVER_LOG" || app_fail "the server was not asked for /tickertext/ticker.txt"
app_expect app_start_probe about-says ""
app_close

app_prepare ticker-refused '[TICKER]' 'Host=http://news.example.org'
app_start || exit 1
app_expect app_start_probe no-ticker 3000
app_expect app_start_probe about-says \
  '[TICKER] Host "http://news.example.org" refused: plain HTTP is allowed only for a loopback address'
app_close

app_finish ticker_host
