#!/usr/bin/env bash
# What the assistant costs the player's machine: the CPU time of tarnwick.exe
# (as a share of one core) and its private bytes, measured under Wine beside
# practice-board.exe in each phase a player meets (no game window, the page
# still loading while the game area is searched, monitoring an idle board,
# Show Hint pressed every 2 s, AutoPlay, AutoPlay on a page that shows each
# shot 900 +/- 300 ms late with the ball in flight), at page sizes 1000 x 720 and
# 1920 x 1080. CPU is the process's own utime + stime from /proc over the
# phase, so other load on the machine changes it little; Xvfb's CPU (it serves
# every screen capture) is shown beside it.
#
#   bash scripts/measure-load.sh [--seconds N] [--sizes 1000x720,1920x1080] [--docs] [--check]
#     --seconds N  length of each phase (default 20)
#     --docs       write the table into docs/performance.md (between its
#                  load-table marks: scripts/lib/load-table.sh)
#     --check      exit 1 when a goal is missed: at 1000 x 720 monitoring
#                  <= 1 %, AutoPlay <= 4 %, AutoPlay on the late page <= 2 %,
#                  the unlocked search <= 2 % of a
#                  core; at 1920 x 1080 monitoring <= 1.2 x the 1000 x 720 figure
#
# Not part of the test command: the figures depend on the machine. Exit status
# 1 when a phase could not be measured (or, with --check, a goal was missed).
set -uo pipefail
TW_ROOT="${TW_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
SECONDS_PER_PHASE=20
SIZES="1000x720,1920x1080"
WRITE_DOCS=""
CHECK_GOALS=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_PER_PHASE="${2:?--seconds needs a number}"; shift 2 ;;
    --sizes) SIZES="${2:?--sizes needs WxH[,WxH]}"; shift 2 ;;
    --docs) WRITE_DOCS=1; shift ;;
    --check) CHECK_GOALS=1; shift ;;
    *) echo "usage: $0 [--seconds N] [--sizes WxH,...] [--docs] [--check]" >&2; exit 2 ;;
  esac
done
# Room for a 1920 x 1080 page and the assistant's window beside it.
export TW_SCREEN="${TW_SCREEN:-2600x1200x24}"
. "$TW_ROOT/scripts/lib/e2e.sh"
. "$TW_ROOT/scripts/lib/load-table.sh"
e2e_begin own-display || exit 1

TICKS_PER_SECOND=$(getconf CLK_TCK)
ROWS=()        # "page|phase|cpu|xvfb|private"
declare -A CPU # "page phase" -> tarnwick.exe CPU %

# load_ticks PID: utime + stime of the process, in clock ticks (empty when it
# is gone). The command name in field 2 may hold spaces: cut after its ')'.
load_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $(( ${12} + ${13} ))
}

# The Linux process that runs the assistant's copy in $E2E_DIR (the wine
# launcher may have started it as a child rather than become it).
load_app_pid() {
  local dir pid cmd
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    cmd=$( { tr '\0' ' ' <"$dir/cmdline"; } 2>/dev/null) || continue
    case "$cmd" in
      *measure-load*tarnwick.exe*) [ "$(readlink "$dir/exe" 2>/dev/null)" != /usr/bin/bash ] && { echo "$pid"; return 0; } ;;
    esac
  done
  return 1
}

# load_phase PAGE PHASE [COMMAND...]: measures one phase; COMMAND (if any) is
# run every 2 s during it.
load_phase() {
  local page="$1" phase="$2" pid t0 t1 a0 a1 x0 x1 private cpu xvfb c0 clicks
  shift 2
  c0=$(e2e_clicks)
  pid=$(load_app_pid) || { e2e_fail "$page $phase: tarnwick.exe is not running"; return 1; }
  t0=$(date +%s%N); a0=$(load_ticks "$pid"); x0=$(load_ticks "$TW_XVFB_PID" || echo 0)
  if [ $# -gt 0 ]; then
    while [ $(( $(date +%s%N) - t0 )) -lt $(( SECONDS_PER_PHASE * 1000000000 )) ]; do
      "$@" >/dev/null || e2e_fail "$page $phase: $*"
      sleep 2
    done
  else
    sleep "$SECONDS_PER_PHASE"
  fi
  t1=$(date +%s%N); a1=$(load_ticks "$pid"); x1=$(load_ticks "$TW_XVFB_PID" || echo 0)
  if [ -z "$a0" ] || [ -z "$a1" ]; then e2e_fail "$page $phase: tarnwick.exe ended during the phase"; return 1; fi
  private=$(e2e_probe resources | sed -n 's/^gdi=[0-9]* private=\([0-9]*\).*/\1/p')
  cpu=$(awk -v t=$((a1 - a0)) -v hz="$TICKS_PER_SECOND" -v ns=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }')
  xvfb=$(awk -v t=$((x1 - x0)) -v hz="$TICKS_PER_SECOND" -v ns=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }')
  CPU["$page $phase"]=$cpu
  ROWS+=("$page|$phase|$cpu|$xvfb|$(awk -v b="${private:-0}" 'BEGIN { printf "%.1f", b / 1048576 }')")
  # The clicks the board got meanwhile: a phase that plays costs by them.
  clicks=$(( $(e2e_clicks) - c0 ))
  echo "$page  $phase: tarnwick.exe $cpu % of a core, Xvfb $xvfb %, private ${private:-?} bytes, board clicks $clicks"
}

load_size() {
  local page="$1" width
  width=${page%x*}
  e2e_prepare measure-load '[GENERAL]' 'AlwaysHint:=0' '[AUTO-PLAY]' 'AlwaysPlayAgain:=1'
  e2e_start_app $((width + 20)) 60 || return 1
  e2e_expect slot 0 5000 "Game Not Found" || return 1
  load_phase "$page" "no game window" || return 1

  e2e_start_board --size "$page" --loading 3600000 || return 1
  e2e_expect slot 0 5000 "searching for game area" || return 1
  load_phase "$page" "page loading (unlocked search)" || return 1
  e2e_stop_board

  e2e_start_board --size "$page" --shots 15 --seed 11 --shot-clock 0 || return 1
  e2e_expect slot 0 15000 "Monitoring game..." || return 1
  sleep 2
  load_phase "$page" "monitoring an idle board" || return 1
  load_phase "$page" "Show Hint every 2 s" e2e_probe press showhint || return 1

  e2e_expect press autoplay || return 1
  e2e_expect slot 0 5000 "Playing..." || return 1
  load_phase "$page" "AutoPlay" || return 1
  [ "$(e2e_clicks)" -gt 0 ] || e2e_fail "$page: AutoPlay made no click"

  # The same game on a page that shows each shot late, drawing the ball in
  # flight meanwhile: the assistant watches it settle before each decision.
  e2e_expect press autoplay || return 1
  e2e_stop_board
  e2e_start_board --size "$page" --shots 15 --seed 11 --shot-clock 0 $LATE_PAGE || return 1
  e2e_expect slot 0 15000 "Monitoring game..." || return 1
  e2e_expect press autoplay || return 1
  e2e_expect slot 0 5000 "Playing..." || return 1
  load_phase "$page" "AutoPlay on a late page" || return 1
  [ "$(e2e_clicks)" -gt 0 ] || e2e_fail "$page: AutoPlay on the late page made no click"
  e2e_stop_app
  e2e_stop_board
}

# The late page's board options.
LATE_PAGE="--show-delay 900 --show-jitter 300 --animate"

IFS=, read -r -a PAGES <<<"$SIZES"
for page in "${PAGES[@]}"; do
  load_size "$page" || e2e_fail "$page: the measurement stopped"
  e2e_stop_app
  e2e_stop_board
done

TABLE=$(
  echo "| page | phase | tarnwick.exe CPU (% of a core) | Xvfb CPU (%) | private bytes (MB) |"
  echo "|---|---|---|---|---|"
  for row in "${ROWS[@]}"; do
    IFS='|' read -r page phase cpu xvfb private <<<"$row"
    echo "| ${page/x/ × } | $phase | $cpu | $xvfb | $private |"
  done
)
CONDITIONS="$(date -u +%Y-%m-%d), ${SECONDS_PER_PHASE} s per phase, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "$TABLE"
echo "($CONDITIONS)"

# goal NAME VALUE LIMIT: prints whether VALUE <= LIMIT.
GOALS_MISSED=0
goal() {
  if [ -z "$2" ]; then return; fi
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    echo "goal met:    $1: $2 <= $3"
  else
    echo "goal missed: $1: $2 > $3"
    GOALS_MISSED=$((GOALS_MISSED + 1))
  fi
}
small="1000x720 monitoring an idle board"
goal "monitoring at 1000 x 720" "${CPU[$small]:-}" 1
goal "AutoPlay at 1000 x 720" "${CPU[1000x720 AutoPlay]:-}" 4
goal "AutoPlay on a late page at 1000 x 720" "${CPU[1000x720 AutoPlay on a late page]:-}" 2
goal "unlocked search at 1000 x 720" "${CPU[1000x720 page loading (unlocked search)]:-}" 2
if [ -n "${CPU[$small]:-}" ]; then
  goal "monitoring at 1920 x 1080" "${CPU[1920x1080 monitoring an idle board]:-}" \
    "$(awk -v m="${CPU[$small]}" 'BEGIN { printf "%.2f", 1.2 * m }')"
fi

if [ -n "$WRITE_DOCS" ] && [ "$(e2e_failure_count)" -eq 0 ]; then
  load_table_write "$TW_ROOT/docs/performance.md" "$TABLE"$'\n\n'"($CONDITIONS)" ||
    e2e_fail "docs/performance.md does not hold the load-table marks once each, begin first"
fi
if [ -n "$CHECK_GOALS" ] && [ "$GOALS_MISSED" -ne 0 ]; then e2e_fail "$GOALS_MISSED goals missed"; fi
e2e_finish measure-load
