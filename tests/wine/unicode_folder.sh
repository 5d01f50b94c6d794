#!/usr/bin/env bash
# tarnwick.exe run from a folder named in Cyrillic and Chinese, with the
# user's local application data in such a folder too: a sound file path in
# that folder, chosen in the options dialog, is saved in the settings file
# beside the program and shown again after a restart; with the user's folder,
# its temporary folder and its local application data named so too, the log
# is written into the local application data folder, a bug report written
# there holds a copy of it, and no temporary file is left.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
# Wine reads the command line and the environment in the locale's encoding.
export LC_ALL=C.UTF-8
app_begin || exit 1

FOLDER_NAME='Игры 游戏 Tarnwick'
# A news file from a loopback server, so the download goes through a
# temporary file in the temporary folder named below.
app_news_server unicode "News for a folder in two scripts" || exit 1
app_prepare "unicode/$FOLDER_NAME" '[TICKER]' "Host=http://127.0.0.1:$NEWS_PORT"
# The user's folder, its temporary folder and its local application data in
# such folders too, for this scenario only: the prefix is shared with the
# other Windows tests, so the values go into the volatile environment (read
# last when a process starts) and are taken out again.
USER_DIR="$TW_ROOT/$APP_DIR/Пользователь 用户"
APPDATA_DIR="$USER_DIR/Данные 数据"
TEMP_DIR="$USER_DIR/Временные 临时"
mkdir -p "$APPDATA_DIR" "$TEMP_DIR"
VOLATILE_KEY='HKCU\Volatile Environment'
VARIABLES=(USERPROFILE LOCALAPPDATA TEMP TMP)
declare -A OLD_VALUE=()
for name in "${VARIABLES[@]}"; do
  OLD_VALUE[$name]=$(wine reg query "$VOLATILE_KEY" /v "$name" 2>/dev/null |
    awk -v n="$name" '$1 == n { sub(/.*REG_(EXPAND_)?SZ[ \t]+/, ""); print }' | tr -d '\r')
done
restore_environment() {
  local name
  for name in "${VARIABLES[@]}"; do
    if [ -n "${OLD_VALUE[$name]}" ]; then
      wine reg add "$VOLATILE_KEY" /v "$name" /d "${OLD_VALUE[$name]}" /f >/dev/null 2>&1 || true
    else
      wine reg delete "$VOLATILE_KEY" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
}
trap 'restore_environment; app_cleanup; if [ -n "$APP_OWN_ENV" ]; then wine_env_stop; fi' EXIT
[ -n "${OLD_VALUE[LOCALAPPDATA]}" ] || app_fail "no LOCALAPPDATA in the prefix's volatile environment"
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
for pair in "USERPROFILE=$USER_DIR" "LOCALAPPDATA=$APPDATA_DIR" "TEMP=$TEMP_DIR" "TMP=$TEMP_DIR"; do
  wine reg add "$VOLATILE_KEY" /v "${pair%%=*}" /d "$(windows_path "${pair#*=}")" /f >/dev/null 2>&1 ||
    app_fail "${pair%%=*} could not be set"
done

app_start || exit 1
app_expect app_main_probe sound-file set
app_close

# Saved: the settings file beside the program holds the path, characters
# intact (the file is UTF-16 for it).
INI="$APP_DIR/Varnhold.ini"
if [ -f "$INI" ]; then
  SAVED=$(iconv -f UTF-16 -t UTF-8 "$INI" 2>/dev/null | tr -d '\r')
  case "$SAVED" in
    *"$FOLDER_NAME\\звук 声音.wav"*) ;;
    *) app_fail "the settings file does not hold the sound path: $SAVED" ;;
  esac
else
  app_fail "no settings file was written beside the program"
fi

# Reloaded: a new start shows the same path; a bug report is written.
app_start || exit 1
app_expect app_main_probe sound-file expect
app_expect app_main_probe bug-report written from a folder named in two scripts
app_close
restore_environment
# The log where it belongs, and copied into the report, which says so.
LOG="$APPDATA_DIR/Tarnwick/tarnwick.log"
if [ -f "$LOG" ]; then
  grep -q 'Tarnwick started' "$LOG" || app_fail "the log does not hold the start: $(cat "$LOG")"
else
  app_fail "no log at $LOG: $(find "$TW_ROOT/$APP_DIR" "$WINEPREFIX/drive_c/users" -name tarnwick.log 2>/dev/null | head -n 3)"
fi
REPORTS=("$APPDATA_DIR"/Tarnwick/BugReports/Tarnwick-bug-report-*.zip)
if [ -f "${REPORTS[0]}" ]; then
  unzip -p "${REPORTS[0]}" report.txt | grep -q 'written from a folder named in two scripts' ||
    app_fail "the bug report does not hold the description"
  unzip -p "${REPORTS[0]}" report.txt | grep -q '^Log: tarnwick.log' ||
    app_fail "the bug report says $(unzip -p "${REPORTS[0]}" report.txt | grep '^Log:')"
  unzip -p "${REPORTS[0]}" tarnwick.log | grep -q 'Tarnwick started' || app_fail "the bug report holds no copy of the log"
else
  app_fail "no bug report under $APPDATA_DIR"
fi
# The news file was fetched, and nothing of it is left in the temporary folder.
grep -q '"GET /tickertext/ticker.txt HTTP' "$NEWS_SERVER_LOG" || app_fail "the news file was never asked for"
LEFT=$(find "$TEMP_DIR" -name 'twticker-*' 2>/dev/null)
[ -z "$LEFT" ] || app_fail "temporary files left: $LEFT"

app_finish unicode_folder
