#!/usr/bin/env bash
# The version every part shows (cmake/version.cmake): the project version
# alone on a commit tagged v<version> and without git; "-dev.<commit>" on any
# other commit, ".dirty" added for uncommitted changes; a suffix given on the
# command line wins. Each case configures a small project that uses the
# repository's version.cmake and header template, in a git repository of its
# own. Needs cmake and git; no build. Run by scripts/test.sh.
set -uo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# A project of version 2.5.1 in $1, committed once (unless "no-git").
make_project() {
  local dir="$1" git="$2"
  mkdir -p "$dir/cmake" "$dir/res"
  cp "$root/cmake/version.cmake" "$dir/cmake/"
  cp "$root/res/tw_version.h.in" "$dir/res/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(Probe VERSION 2.5.1 LANGUAGES NONE)\ninclude(cmake/version.cmake)\n' >"$dir/CMakeLists.txt"
  if [ "$git" != no-git ]; then
    git -C "$dir" init -q &&
      git -C "$dir" -c user.name=t -c user.email=t@t add -A &&
      git -C "$dir" -c user.name=t -c user.email=t@t commit -qm one
  fi
}

failures=0
# run_case NAME GIT SETUP EXPECTED [cmake args]: EXPECTED is a regular
# expression for the whole TW_VERSION_TEXT; @ stands for HEAD's short commit.
run_case() {
  local name="$1" git="$2" setup="$3" expected="$4"; shift 4
  local dir="$scratch/$name" text commit=""
  make_project "$dir" "$git" || { echo "FAIL $name: no project"; failures=$((failures + 1)); return; }
  ( cd "$dir" && eval "$setup" ) || { echo "FAIL $name: setup"; failures=$((failures + 1)); return; }
  [ "$git" = no-git ] || commit=$(git -C "$dir" rev-parse --short=8 HEAD)
  expected="${expected//@/$commit}"
  if ! cmake -S "$dir" -B "$dir/build" "$@" >"$dir/cmake.log" 2>&1; then
    echo "FAIL $name: cmake failed"; sed 's/^/    /' "$dir/cmake.log"; failures=$((failures + 1)); return
  fi
  text=$(sed -n 's/^#define TW_VERSION_TEXT "\(.*\)"$/\1/p' "$dir/build/generated/res/tw_version.h")
  if [[ "$text" =~ ^${expected}$ ]] && grep -qxF "#define TW_VERSION_LINE \"Version $text\"" "$dir/build/generated/res/tw_version.h"; then
    echo "PASS $name ($text)"
  else
    echo "FAIL $name: version \"$text\", expected ${expected}"; failures=$((failures + 1))
  fi
}

g='git -c user.name=t -c user.email=t@t'
run_case no-git no-git ':' '2\.5\.1'
run_case tagged git "$g tag v2.5.1" '2\.5\.1'
run_case untagged git ':' '2\.5\.1-dev\.@'
run_case tag-of-another-version git "$g tag v2.5.0" '2\.5\.1-dev\.@'
run_case tagged-with-changes git "$g tag v2.5.1 && echo '# more' >>CMakeLists.txt" '2\.5\.1-dev\.@\.dirty'
run_case after-the-tag git "$g tag v2.5.1 && $g commit -q --allow-empty -m two" '2\.5\.1-dev\.@'
run_case suffix-given git ':' '2\.5\.1-rc1' -DTW_VERSION_SUFFIX=-rc1

if [ "$failures" -ne 0 ]; then echo "version_suffix: $failures cases failed"; exit 1; fi
echo "version_suffix: all cases passed"
