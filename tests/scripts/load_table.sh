#!/usr/bin/env bash
# Where scripts/measure-load.sh --docs writes its table
# (scripts/lib/load-table.sh): between the two marks of a page, the rest of
# the page kept byte for byte; a page without both marks, in order and once
# each, is left as it was and the write fails. Last, the real
# docs/performance.md takes a table and gives back the same page when the
# old table is written again. No build needed. Run by scripts/test.sh.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/load-table.sh
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

B="$LOAD_TABLE_BEGIN"
E="$LOAD_TABLE_END"
block=$'| page | phase |\n|---|---|\n| 1000 × 720 | AutoPlay |\n\n(2027-01-04, 20 s per phase)'

# A page with the marks: the block replaces the old table, nothing else moves.
printf 'intro\n%s\n| old |\n(old)\n%s\nafter\n' "$B" "$E" >"$scratch/page.md"
if load_table_write "$scratch/page.md" "$block"; then
  expected=$(printf 'intro\n%s\n%s\n%s\nafter\n' "$B" "$block" "$E")
  [ "$(cat "$scratch/page.md")" = "$expected" ] || fail "the table was not written between the marks alone"
else
  fail "a page with both marks was refused"
fi
[ ! -e "$scratch/page.md.new" ] || fail "a temporary page was left behind"

# Pages that must be refused and left unchanged.
refused_case() {  # NAME CONTENT
  printf '%s' "$2" >"$scratch/$1.md"
  cp "$scratch/$1.md" "$scratch/$1.before"
  if load_table_write "$scratch/$1.md" "$block"; then fail "$1: written"; fi
  cmp -s "$scratch/$1.md" "$scratch/$1.before" || fail "$1: the page changed"
  [ ! -e "$scratch/$1.md.new" ] || fail "$1: a temporary page was left behind"
}
refused_case no-marks $'intro\n| old |\nafter\n'
refused_case begin-only "$(printf 'intro\n%s\n| old |\nafter, which must not be swallowed\n' "$B")"
refused_case end-first "$(printf 'intro\n%s\n| old |\n%s\nafter\n' "$E" "$B")"
refused_case two-tables "$(printf '%s\n| a |\n%s\n%s\n| b |\n%s\n' "$B" "$E" "$B" "$E")"
if load_table_write "$scratch/missing.md" "$block"; then fail "a missing page was written"; fi
[ ! -e "$scratch/missing.md" ] || fail "a missing page was made"

# The real page: a new table goes in, and the old one written back restores it.
page=docs/performance.md
cp "$page" "$scratch/performance.md"
old=$(awk -v b="$B" -v e="$E" '$0 == e { keep = 0 } keep { print } $0 == b { keep = 1 }' "$page")
if [ -z "$old" ]; then
  fail "$page holds no load table"
elif ! load_table_write "$scratch/performance.md" "$block"; then
  fail "$page: its marks were refused"
else
  grep -qF '| 1000 × 720 | AutoPlay |' "$scratch/performance.md" || fail "$page: the new table is missing"
  load_table_write "$scratch/performance.md" "$old" || fail "$page: the old table could not be written back"
  cmp -s "$scratch/performance.md" "$page" || fail "$page: writing its own table back changed the page"
fi

if [ "$failures" -eq 0 ]; then echo "load table: all cases pass"; fi
[ "$failures" -eq 0 ]
