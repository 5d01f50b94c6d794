# Sourced by the scripts that run Windows programs: a private Wine prefix on a
# private Xvfb display. Never touches ~/.wine.
#   wine_env_start   start Xvfb and a persistent wineserver, prepare the prefix;
#                    status 1 (and why on stderr) when the display or the
#                    prefix cannot be had
#   wine_env_stop    stop both
TW_ROOT="${TW_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$TW_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
TW_DISPLAY_NUM="${TW_DISPLAY_NUM:-87}"
# The virtual screen, WIDTHxHEIGHTxDEPTH: room for the practice board's
# smallest page at 250 % (1500 x 1150) and the assistant's window beside it.
TW_SCREEN="${TW_SCREEN:-1920x1200x24}"

# The settings lines that point every web address of tarnwick.exe at
# loopback (nothing listens on port 9 there), for the keys the given lines do
# not name already: a scenario's program never asks a resolver for a
# compiled-in host.
#   tw_loopback_settings [LINE...]   prints the given lines, then the others
tw_loopback_settings() {
  local line ticker=1 maker=1 game=1
  for line in "$@"; do
    printf '%s\n' "$line"
    case "$line" in
      Host=*) ticker="" ;;
      MakerHost=*) maker="" ;;
      GameHost=*) game="" ;;
    esac
  done
  [ -n "$ticker" ] && printf '%s\n' '[TICKER]' 'Host=http://127.0.0.1:9'
  [ -n "$maker$game" ] && printf '%s\n' '[SITE]'
  [ -n "$maker" ] && printf '%s\n' 'MakerHost=127.0.0.1:9'
  [ -n "$game" ] && printf '%s\n' 'GameHost=127.0.0.1:9'
  return 0
}

# Writes a settings file FILE of LINEs and the loopback hosts, CR LF ended.
tw_write_settings() {  # FILE [LINE...]
  local file="$1"; shift
  tw_loopback_settings "$@" | sed 's/$/\r/' > "$file"
}

wine_env_start() {
  if [ -z "${TW_XVFB_PID:-}" ]; then
    # A stale lock from an earlier run would stop Xvfb from starting.
    if [ -e "/tmp/.X${TW_DISPLAY_NUM}-lock" ] && ! kill -0 "$(cat "/tmp/.X${TW_DISPLAY_NUM}-lock" 2>/dev/null | tr -d ' ')" 2>/dev/null; then
      rm -f "/tmp/.X${TW_DISPLAY_NUM}-lock" "/tmp/.X11-unix/X${TW_DISPLAY_NUM}"
    fi
    if ! [ -e "/tmp/.X${TW_DISPLAY_NUM}-lock" ]; then
      Xvfb ":${TW_DISPLAY_NUM}" -screen 0 "$TW_SCREEN" -nolisten tcp >/dev/null 2>&1 &
      TW_XVFB_PID=$!
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${TW_DISPLAY_NUM}" ] && break; sleep 0.1; done
    fi
  fi
  if [ ! -e "/tmp/.X11-unix/X${TW_DISPLAY_NUM}" ]; then
    echo "wine-env: no X display :${TW_DISPLAY_NUM}" >&2
    return 1
  fi
  export DISPLAY=":${TW_DISPLAY_NUM}"
  if [ ! -f "$WINEPREFIX/.tw-ready" ]; then
    mkdir -p "$WINEPREFIX"
    # Its exit status says little; the prefix's registry says whether it worked.
    wineboot -i >/dev/null 2>&1 || true
    # The server writes the registry files when it ends.
    wineserver -w >/dev/null 2>&1 || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "wine-env: wineboot made no prefix in $WINEPREFIX" >&2
      return 1
    fi
    # Without a window manager Wine must draw its own frames, or foreground
    # changes and window destruction misbehave.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d Y /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.tw-ready"
  fi
  # Debian's Wine does not find its own fonts (package fonts-wine) otherwise.
  # On every start, so that a prefix made before the package came gets them.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  if compgen -G '/usr/share/wine/fonts/*.tt[fc]' >/dev/null; then
    for font in /usr/share/wine/fonts/*.tt[fc] /usr/share/wine/fonts/*.fon; do
      [ -e "$font" ] && [ ! -e "$fonts/${font##*/}" ] || continue
      cp "$font" "$fonts/" || echo "wine-env: could not copy $font into the prefix" >&2
    done
  else
    echo "wine-env: Wine's own fonts are missing (install fonts-wine: bash scripts/install-deps.sh)" >&2
  fi
  wineserver -p60 >/dev/null 2>&1 || true
}

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  # -k returns before the server has gone; a following start must not meet
  # the dying server.
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "${TW_XVFB_PID:-}" ]; then kill "$TW_XVFB_PID" 2>/dev/null || true; wait "$TW_XVFB_PID" 2>/dev/null || true; fi
  unset TW_XVFB_PID
}
