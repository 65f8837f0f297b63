#!/usr/bin/env bash
# Sets up, builds and starts the program. Arguments go to the program
# (default: none, which starts the level editor with its Quick Start menu).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
# What `cmake --install build` copies: the program, its data and its icons.
cmake --build build --target krombit kq_data kq_icons
exec build/app/krombit "$@"
