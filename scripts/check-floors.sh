#!/usr/bin/env bash
# Fails when a source file includes a header of a higher floor. The game is
# built floor on floor: a folder may include its own headers and those of the
# floors below it, never one above, so that each floor can be built, tested
# and understood without what stands on it.
#
# Usage: scripts/check-floors.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The floors from the ground up, one a line; a folder's deeper folders stand
# on its floor unless they are named themselves. Keep the README's source
# tree table in this order.
floors='
platform
core
services
assets
sound
defs
display
objects
input
world
levels
replay
play
editor/model
platform/qt platform/sdl platform/fluid platform/net
editor/ui
app
tools
'

# The tests of a folder stand on its floor: they link only what it links.
tests='
tests/core core
tests/services services
tests/assets assets
tests/sound sound
tests/defs defs
tests/content defs
tests/display display
tests/objects objects
tests/input input
tests/world world
tests/levels levels
tests/replay replay
tests/play play
tests/frame_loop app
tests/editor_model editor/model
tests/platform platform
tests/platform_qt platform/qt
tests/platform_sdl platform/sdl
tests/platform_fluid platform/fluid
tests/platform_net platform/net
tests/editor_ui app
tests/app app
'

# Each path prefix with its floor number, longest prefixes first.
numbered=$(echo "$floors" | awk 'NF { n++; for (i = 1; i <= NF; i++) print $i, n }')
table=$( (echo "$numbered"
          echo "$tests" | awk 'NF' | while read -r folder floor; do
            echo "$folder $(echo "$numbered" | awk -v f="$floor" '$1 == f { print $2 }')"
          done) | awk '{ print length($1), $1, $2 }' | sort -rn | awk '{ print $2, $3 }')

floor_of() {
  local path=$1 prefix number
  while read -r prefix number; do
    if [[ $path == "$prefix"/* ]]; then echo "$number"; return; fi
  done <<<"$table"
  echo ""
}

status=0
checked=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  own=$(floor_of "$file")
  [ -n "$own" ] || continue
  checked=$((checked + 1))
  while IFS= read -r line; do
    number=${line%%:*}
    header=${line#*:}
    header=${header#*\"}
    header=${header%%\"*}
    theirs=$(floor_of "$header")
    if [ -n "$theirs" ] && [ "$theirs" -gt "$own" ]; then
      echo "$file:$number: includes $header, which stands on a higher floor"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')

if [ "$status" -eq 0 ]; then
  echo "floors: $checked files, no include from a lower floor to a higher one"
fi
exit "$status"
