#!/usr/bin/env bash
# Sets up, then builds and runs every test in the release and in the
# sanitizer configuration, and runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

for config in release:build asan:build-asan; do
  preset=${config%%:*} dir=${config#*:}
  echo "== $preset"
  cmake --preset "$preset" -DKQ_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
done

echo "== fuzz"
cmake --preset fuzz -DKQ_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
scripts/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-30}"
