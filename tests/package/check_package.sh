#!/usr/bin/env bash
# Checks the player's zip as a player would get it:
#  - its name is Tarnwick-<version>-win64.zip and it is a sound zip;
#  - it holds exactly tarnwick.exe, practice-board.exe, README.html and
#    LICENSE.txt, nothing else (no test programs, no folders);
#  - both programs are 64-bit Windows programs that import only the DLLs of
#    tests/package/allowed_dlls.txt (objdump -p of mingw-w64's binutils), so
#    they run without any compiler DLL beside them;
#  - the guide names the zip's version.
# Prints the zip's size (aim: under 2 MiB). Exit status 0 only when every
# check held.
#   check_package.sh <zip>        OBJDUMP=<objdump> to use another objdump
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zip="${1:?usage: check_package.sh <zip>}"
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"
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

bytes=$(stat -c %s "$zip")
echo "package: $zip"
echo "size: $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB; aim: under 2 MiB)"
if [ "$bytes" -ge $((2 * 1048576)) ]; then echo "note: the zip is over the 2 MiB aim"; fi

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failures"
  exit 1
fi
echo "package check: all checks passed"
