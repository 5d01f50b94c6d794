#!/usr/bin/env bash
# The package check (tests/package/check_package.sh) passes a zip made the way
# the build makes it and fails each kind of faulty zip: a file too many or
# too few, a program that needs a DLL Windows does not have, a 32-bit
# program, a name without the version, a guide for another version, a title,
# About box, file properties or manifest of another version. The zips
# are small fixtures with stand-in programs; a stand-in objdump prints what
# they say they import. No build, no Wine. Run by scripts/test.sh.
set -uo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# The stand-in objdump: a fixture program is the text objdump -p would print.
cat >"$scratch/objdump" <<'SH'
#!/bin/sh
tr -d '\000' <"$2"
SH
chmod +x "$scratch/objdump"

win64_imports() {  # the objdump -p text of a program importing DLLs $@
  echo "$1:     file format pei-x86-64"
  shift
  for dll in "$@"; do printf '\tDLL Name: %s\n' "$dll"; done
}

# The texts tarnwick.exe shows with a version: title, About box line and
# file properties in UTF-16 as resources hold them, the manifest in plain
# text. versioned_texts TITLE-VERSION ABOUT-VERSION FILE-VERSION MANIFEST-VERSION
versioned_texts() {
  printf '\n<assemblyIdentity version="%s" name="Tarnwick.Assistant"/>\n' "$4"
  printf '\0Tarnwick %s - Dalvo version\0Version %s\0%s\0' "$1" "$2" "$3" | iconv -f UTF-8 -t UTF-16LE
}

failures=0
# run_case NAME zero|nonzero PATTERN ZIPNAME SETUP: SETUP writes the files of
# the zip into the current folder; the check runs on ZIPNAME made of them.
run_case() {
  local name="$1" want="$2" pattern="$3" zipname="$4" setup="$5" dir output status=0
  dir="$scratch/$name"
  mkdir -p "$dir/files"
  ( cd "$dir/files" &&
    { win64_imports tarnwick.exe KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll &&
      versioned_texts 1.4 1.4.2 1.4.2 1.4.2.0; } >tarnwick.exe &&
    win64_imports practice-board.exe KERNEL32.dll USER32.dll GDI32.dll >practice-board.exe &&
    echo "<h1>Tarnwick 1.4.2</h1>" >README.html &&
    echo "MIT License" >LICENSE.txt &&
    eval "$setup" &&
    zip -q -X "$dir/$zipname" ./* ) || { echo "FAIL $name: the fixture could not be made"; failures=$((failures + 1)); return; }
  output=$(OBJDUMP="$scratch/objdump" bash "$root/tests/package/check_package.sh" "$dir/$zipname" 2>&1) || status=$?
  local ok=1
  if [ "$want" = zero ] && [ "$status" -ne 0 ]; then ok=0; fi
  if [ "$want" = nonzero ] && [ "$status" -eq 0 ]; then ok=0; fi
  grep -qE -- "$pattern" <<<"$output" || ok=0
  if [ "$ok" -eq 1 ]; then
    echo "PASS $name (status $status)"
  else
    echo "FAIL $name: status $status (expected $want), output:"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

run_case good zero '^size: [0-9]+ bytes' Tarnwick-1.4.2-win64.zip ':'
run_case dev-build zero 'all checks passed' Tarnwick-1.4.2-dev.3f2a9c1d-win64.zip \
  'echo "<h1>Tarnwick 1.4.2-dev.3f2a9c1d</h1>" >README.html &&
   { win64_imports tarnwick.exe KERNEL32.dll; versioned_texts 1.4 1.4.2-dev.3f2a9c1d 1.4.2-dev.3f2a9c1d 1.4.2.0; } >tarnwick.exe'
run_case test-program-inside nonzero 'instead of' Tarnwick-1.4.2-win64.zip \
  'win64_imports wintest_reader.exe KERNEL32.dll >wintest_reader.exe'
run_case licence-missing nonzero 'instead of' Tarnwick-1.4.2-win64.zip 'rm LICENSE.txt'
run_case compiler-dll nonzero 'tarnwick.exe imports libstdc\+\+-6\.dll' Tarnwick-1.4.2-win64.zip \
  'win64_imports tarnwick.exe KERNEL32.dll libstdc++-6.dll >tarnwick.exe'
run_case thirty-two-bit nonzero 'practice-board.exe is not a 64-bit' Tarnwick-1.4.2-win64.zip \
  'printf "practice-board.exe:     file format pei-i386\n\tDLL Name: KERNEL32.dll\n" >practice-board.exe'
run_case no-version-in-name nonzero 'is not Tarnwick-<version>-win64.zip' tarnwick.zip ':'
run_case guide-of-another-version nonzero 'does not name version 1.4.2' Tarnwick-1.4.2-win64.zip \
  'echo "<h1>Tarnwick 1.4.1</h1>" >README.html'
run_case title-of-another-version nonzero 'title "Tarnwick 1\.2 - Dalvo version" does not name version 1\.4' \
  Tarnwick-1.4.2-win64.zip \
  '{ win64_imports tarnwick.exe KERNEL32.dll; versioned_texts 1.2 1.4.2 1.4.2 1.4.2.0; } >tarnwick.exe'
run_case no-title nonzero 'holds no title' Tarnwick-1.4.2-win64.zip \
  'win64_imports tarnwick.exe KERNEL32.dll >tarnwick.exe'
run_case about-of-another-version nonzero 'About box does not say "Version 1\.4\.2"' Tarnwick-1.4.2-win64.zip \
  '{ win64_imports tarnwick.exe KERNEL32.dll; versioned_texts 1.4 0.1.0 1.4.2 1.4.2.0; } >tarnwick.exe'
run_case file-properties-of-another-version nonzero 'file properties do not carry version 1\.4\.2' \
  Tarnwick-1.4.2-win64.zip \
  '{ win64_imports tarnwick.exe KERNEL32.dll; versioned_texts 1.4 1.4.2 0.1.0 1.4.2.0; } >tarnwick.exe'
run_case manifest-of-another-version nonzero 'manifest does not carry version 1\.4\.2\.0' Tarnwick-1.4.2-win64.zip \
  '{ win64_imports tarnwick.exe KERNEL32.dll; versioned_texts 1.4 1.4.2 1.4.2 0.1.0.0; } >tarnwick.exe'

if [ "$failures" -ne 0 ]; then echo "check_package: $failures cases failed"; exit 1; fi
echo "check_package: all cases passed"
