#!/usr/bin/env bash
# Makes the player's zip from a clean tree: refuses a work tree with changes
# (the zip must be exactly a commit), configures a build folder of its own
# (build/release, made afresh), builds the package, checks it
# (tests/package/check_package.sh) and prints the zip's path, size and
# SHA-256. On a commit tagged v<project version> the zip's name is that
# version alone; on any other commit it carries -dev.<commit>.
#   bash scripts/release.sh            TW_RELEASE_WINE=1 also plays a game from it under Wine
# Exit status 0 only when the zip was made and every check held.
set -uo pipefail
cd "$(dirname "$0")/.."
export TW_ROOT="$PWD"
build=build/release

if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "release: not a git work tree; a release is made from a commit"; exit 1
fi
if [ -n "$(git status --porcelain)" ]; then
  echo "release: the work tree has changes; commit or stash them first:"
  git status --short
  exit 1
fi

head=$(git rev-parse HEAD)
rm -rf "$build"
mkdir -p build
cmake --preset mingw -B "$build" >build/release.log 2>&1 ||
  { tail -n 30 build/release.log; echo "release: configure failed (build/release.log)"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target package >>build/release.log 2>&1 ||
  { tail -n 40 build/release.log; echo "release: build failed (build/release.log)"; exit 1; }

# The zip is exactly the commit only if nothing changed meanwhile.
if [ "$(git rev-parse HEAD)" != "$head" ] || [ -n "$(git status --porcelain)" ]; then
  echo "release: the work tree changed during the build; run it again"; exit 1
fi
zip="$build/$(cat "$build/package-file.txt")"
bash tests/package/check_package.sh "$zip" || { echo "release: the package check failed"; exit 1; }
if [ "${TW_RELEASE_WINE:-0}" = 1 ]; then
  TW_PACKAGE_BUILD="$build" bash tests/wine/e2e_release_zip.sh || { echo "release: the zip did not play under Wine"; exit 1; }
fi

echo
echo "zip:     $PWD/$zip"
echo "size:    $(stat -c %s "$zip") bytes"
echo "sha256:  $(sha256sum "$zip" | cut -d' ' -f1)"
