#!/usr/bin/env bash
# tarnwick.exe run from a folder named in Cyrillic and Chinese, with the
# user's local application data in such a folder too: a sound file path in
# that folder, chosen in the options dialog, is saved in the settings file
# beside the program and shown again after a restart; a bug report is written
# into the local application data folder.
# Run by scripts/wine-tests.sh; on its own it starts its own Wine display.
set -uo pipefail
. "${TW_ROOT:?TW_ROOT must name the repository}/scripts/lib/app-run.sh"
# Wine reads the command line and the environment in the locale's encoding.
export LC_ALL=C.UTF-8
app_begin || exit 1

FOLDER_NAME='Игры 游戏 Tarnwick'
app_prepare "unicode/$FOLDER_NAME"
# The user's local application data in such a folder too, for this
# scenario only: the prefix is shared with the other Windows tests.
APPDATA_DIR="$TW_ROOT/$APP_DIR/Данные 数据"
mkdir -p "$APPDATA_DIR"
VOLATILE_KEY='HKCU\Volatile Environment'
OLD_APPDATA=$(wine reg query "$VOLATILE_KEY" /v LOCALAPPDATA 2>/dev/null |
  awk '/LOCALAPPDATA/ { sub(/.*REG_SZ[ \t]+/, ""); print }' | tr -d '\r')
restore_appdata() {
  if [ -n "$OLD_APPDATA" ]; then
    wine reg add "$VOLATILE_KEY" /v LOCALAPPDATA /d "$OLD_APPDATA" /f >/dev/null 2>&1 || true
  fi
}
trap 'restore_appdata; app_cleanup; if [ -n "$APP_OWN_ENV" ]; then wine_env_stop; fi' EXIT
[ -n "$OLD_APPDATA" ] || app_fail "no LOCALAPPDATA in the prefix's volatile environment"
wine reg add "$VOLATILE_KEY" /v LOCALAPPDATA /d "Z:$(printf '%s' "$APPDATA_DIR" | tr '/' '\\')" /f >/dev/null 2>&1 ||
  app_fail "LOCALAPPDATA could not be set"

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
restore_appdata
REPORTS=("$APPDATA_DIR"/Tarnwick/BugReports/Tarnwick-bug-report-*.zip)
if [ -f "${REPORTS[0]}" ]; then
  unzip -p "${REPORTS[0]}" report.txt | grep -q 'written from a folder named in two scripts' ||
    app_fail "the bug report does not hold the description"
else
  app_fail "no bug report under $APPDATA_DIR"
fi

app_finish unicode_folder
