#!/usr/bin/env bash
# Sets up, checks that no source includes a header of a higher floor, then
# builds and runs every test in the release and in the sanitizer
# configuration, and runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-floors.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
passed=0 failed=0

for config in release:build asan:build-asan; do
  preset=${config%%:*} dir=${config#*:}
  echo "== $preset"
  cmake --preset "$preset" -DKQ_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  log=$(mktemp)
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure | tee "$log"
  # "100% tests passed, 0 tests failed out of 590"
  counts=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  f=$(echo "$counts" | awk '{print $1}') total=$(echo "$counts" | awk '{print $6}')
  passed=$((passed + total - f)) failed=$((failed + f))
done

echo "== fuzz"
cmake --preset fuzz -DKQ_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
scripts/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-30}"

echo "summary: $passed passed, $failed failed"
