#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the program
# (default: play the demo level).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build --target krombit kq_data
if [ $# -eq 0 ]; then
  set -- --play demo.kql
fi
exec build/app/krombit "$@"
