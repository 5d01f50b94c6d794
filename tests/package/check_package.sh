#!/usr/bin/env bash
# Checks the player's zip as a player would get it:
#  - its name is Tarnwick-<version>-win64.zip and it is a sound zip;
#  - it holds exactly tarnwick.exe, practice-board.exe, README.html and
#    LICENSE.txt, nothing else (no test programs, no folders);
#  - both programs are 64-bit Windows programs that import only the DLLs of
#    tests/package/allowed_dlls.txt (objdump -p of mingw-w64's binutils), so
#    they run without any compiler DLL beside them;
#  - the guide names the zip's version;
#  - tarnwick.exe says the same version everywhere a player reads one: the
#    fixed title "Tarnwick <major>.<minor> - Dalvo version" (window and
#    About box) names the zip version's major and minor, the About box's line
#    is "Version <zip version>", the file properties (VERSIONINFO) carry the
#    zip version and the manifest <major>.<minor>.<patch>.0.
# Prints the zip's size (aim: under 2 MiB). Exit status 0 only when every
# check held.
#   check_package.sh <zip>        OBJDUMP=<objdump>, STRINGS=<strings> to use other ones
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zip="${1:?usage: check_package.sh <zip>}"
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"
strings_tool="${STRINGS:-strings}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ ! -f "$zip" ]; then
  echo "FAIL: no package $zip (cmake --build --preset mingw --target package)"
  exit 1
fi
name="$(basename "$zip")"
version=""
if [[ "$name" =~ ^Tarnwick-([0-9]+\.[0-9]+\.[0-9]+[A-Za-z0-9.+-]*)-win64\.zip$ ]]; then
  version="${BASH_REMATCH[1]}"
else
  fail "the zip's name $name is not Tarnwick-<version>-win64.zip"
fi
unzip -tq "$zip" >/dev/null 2>&1 || fail "$name is not a sound zip (unzip -t)"

expected=$'LICENSE.txt\nREADME.html\npractice-board.exe\ntarnwick.exe'
contents="$(unzip -Z1 "$zip" 2>/dev/null | LC_ALL=C sort)"
if [ "$contents" != "$expected" ]; then
  fail "the zip holds [$(echo $contents)] instead of [$(echo $expected)]"
fi

scratch="$(mktemp -d)" || exit 1
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch" 2>/dev/null

allowed="$(grep -vE '^[[:space:]]*(#|$)' "$here/allowed_dlls.txt" | tr 'A-Z' 'a-z')"
for exe in tarnwick.exe practice-board.exe; do
  [ -f "$scratch/$exe" ] || continue
  if ! dump="$("$objdump" -p "$scratch/$exe" 2>&1)"; then
    fail "$objdump could not read $exe"
    continue
  fi
  grep -q 'file format pei-x86-64' <<<"$dump" || fail "$exe is not a 64-bit Windows program"
  imports="$(sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' <<<"$dump" | tr -d '\r' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u)"
  [ -n "$imports" ] || fail "$exe imports no DLL at all (objdump found no import table)"
  echo "$exe imports: $(echo $imports)"
  while IFS= read -r dll; do
    [ -n "$dll" ] || continue
    grep -qxF -- "$dll" <<<"$allowed" || fail "$exe imports $dll, which is not a DLL of Windows' own (tests/package/allowed_dlls.txt)"
  done <<<"$imports"
done

if [ -f "$scratch/README.html" ] && [ -n "$version" ]; then
  grep -qF "Tarnwick $version" "$scratch/README.html" || fail "README.html does not name version $version"
fi

# The resources keep their texts in UTF-16 (strings -el); the manifest is
# plain text (strings -a).
if [ -f "$scratch/tarnwick.exe" ] && [ -n "$version" ]; then
  release="${version%%[!0-9.]*}"
  release="${release%.}"
  major_minor="${release%.*}"
  wide="$("$strings_tool" -a -el "$scratch/tarnwick.exe" 2>/dev/null | tr -d '\r')"
  narrow="$("$strings_tool" -a "$scratch/tarnwick.exe" 2>/dev/null | tr -d '\r')"
  titles="$(grep -oE '^Tarnwick [0-9]+\.[0-9]+ - Dalvo version$' <<<"$wide" | LC_ALL=C sort -u)"
  if [ -z "$titles" ]; then
    fail "tarnwick.exe holds no title \"Tarnwick <major>.<minor> - Dalvo version\""
  else
    while IFS= read -r title; do
      [ "$title" = "Tarnwick $major_minor - Dalvo version" ] ||
        fail "tarnwick.exe's title \"$title\" does not name version $major_minor of the zip's $version"
    done <<<"$titles"
  fi
  grep -qxF "Version $version" <<<"$wide" || fail "tarnwick.exe's About box does not say \"Version $version\""
  grep -qxF "$version" <<<"$wide" || fail "tarnwick.exe's file properties do not carry version $version"
  grep -qF "assemblyIdentity version=\"$release.0\"" <<<"$narrow" ||
    fail "tarnwick.exe's manifest does not carry version $release.0"
fi

bytes=$(stat -c %s "$zip")
echo "package: $zip"
echo "size: $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB; aim: under 2 MiB)"
if [ "$bytes" -ge $((2 * 1048576)) ]; then echo "note: the zip is over the 2 MiB aim"; fi

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failures"
  exit 1
fi
echo "package check: all checks passed"
