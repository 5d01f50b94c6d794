# The load table's place in docs/performance.md: written between its two
# marks by scripts/measure-load.sh --docs, tested by tests/scripts/load_table.sh.
# Sourced; no state of its own.

LOAD_TABLE_BEGIN='<!-- load-table:begin -->'
LOAD_TABLE_END='<!-- load-table:end -->'

# load_table_write FILE BLOCK: replaces what lies between the marks in FILE
# with BLOCK (the marks stay). FILE is left as it was, and the status is 1,
# unless it holds each mark exactly once, the begin mark first, so that a
# lost end mark never swallows the rest of the page.
load_table_write() {
  local file="$1" block="$2"
  [ -f "$file" ] || return 1
  BLOCK="$block" BEGIN_MARK="$LOAD_TABLE_BEGIN" END_MARK="$LOAD_TABLE_END" awk '
    $0 == ENVIRON["BEGIN_MARK"] { begins++; if (ends) bad = 1; print; print ENVIRON["BLOCK"]; skip = 1; next }
    $0 == ENVIRON["END_MARK"] { ends++; skip = 0 }
    !skip { print }
    END { if (begins != 1 || ends != 1 || bad) exit 1 }' "$file" >"$file.new" &&
    mv "$file.new" "$file" || { rm -f "$file.new"; return 1; }
}
