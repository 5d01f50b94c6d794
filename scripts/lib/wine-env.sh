# Sourced by the scripts that run Windows programs: a private Wine prefix on a
# private Xvfb display. Never touches ~/.wine.
#   wine_env_start   start Xvfb and a persistent wineserver, prepare the prefix
#   wine_env_stop    stop both
TW_ROOT="${TW_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$TW_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
TW_DISPLAY_NUM="${TW_DISPLAY_NUM:-87}"

wine_env_start() {
  if [ -z "${TW_XVFB_PID:-}" ]; then
    # A stale lock from an earlier run would stop Xvfb from starting.
    if [ -e "/tmp/.X${TW_DISPLAY_NUM}-lock" ] && ! kill -0 "$(cat "/tmp/.X${TW_DISPLAY_NUM}-lock" 2>/dev/null | tr -d ' ')" 2>/dev/null; then
      rm -f "/tmp/.X${TW_DISPLAY_NUM}-lock" "/tmp/.X11-unix/X${TW_DISPLAY_NUM}"
    fi
    if ! [ -e "/tmp/.X${TW_DISPLAY_NUM}-lock" ]; then
      Xvfb ":${TW_DISPLAY_NUM}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      TW_XVFB_PID=$!
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${TW_DISPLAY_NUM}" ] && break; sleep 0.1; done
    fi
  fi
  export DISPLAY=":${TW_DISPLAY_NUM}"
  if [ ! -f "$WINEPREFIX/.tw-ready" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    # Without a window manager Wine must draw its own frames, or foreground
    # changes and window destruction misbehave.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d Y /f >/dev/null 2>&1
    wineserver -w
    # Debian's Wine does not find its own fonts otherwise.
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$WINEPREFIX/.tw-ready"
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
