#!/usr/bin/env bash
# The share of one core that full-screen play takes in a real window: the
# program plays a level full screen on a virtual X display of the given
# size, pinned to one core, nobody pressing anything, and its user and
# system time over a stretch of seconds is read from /proc.
#   bench/fullscreen_cpu.sh KROMBIT DATA [WIDTHxHEIGHT] [SECONDS] [CORE] [LEVEL] [SEED]
# e.g. bench/fullscreen_cpu.sh build/app/krombit build/data 1920x1080 20 3
# The seed (7 unless given) makes every run play the same game.
set -u
krombit=$(realpath "$1"); data=$(realpath "$2"); size=${3:-1920x1080}; seconds=${4:-20}; core=${5:-3}
level=${6:-demo.kql}; seed=${7:-7}
work=$(mktemp -d /tmp/kq-cpu-XXXXXX)
cp -r "$data"/. "$work"/
# Xvfb picks a free display itself and says which, so that runs side by
# side never share one.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
d=$(cat "$work/display")
( cd "$work" && DISPLAY=":$d" HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" \
    exec taskset -c "$core" "$krombit" --data "$work" --seed "$seed" --play "$level" ) >"$work/log.txt" 2>&1 & game=$!
# Start-up and the first seconds of play (the entry bubbles) are not counted.
sleep 6
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks); start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks); end=$(date +%s.%N)
kill "$game" 2>/dev/null; sleep 0.5; kill -9 "$game" 2>/dev/null
kill "$xvfb" 2>/dev/null; wait 2>/dev/null
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" -v size="$size" \
    'BEGIN { printf "%s: %.2f %% of a core over %.1f s\n", size, 100 * t / hz / (e - s), e - s }'
rm -rf "$work"
