#!/usr/bin/env bash
# Runs every fuzzer of a build folder for a few seconds, eight at a time.
#   run-fuzzers.sh BUILD_DIR SECONDS
#
# Each fuzzer starts from its corpus in fuzz-work/<name>/ (what earlier runs
# found), the seeds committed under fuzz/corpus/<name>/ and seeds taken from
# the generated data folder build/data: pictures, sounds, levels, the
# definition file, the palette, and pieces of the archives the game builds
# from them. The fuzzers of level files and definitions play with their own
# copy of that data folder. A fuzzer that finds a fault leaves its input in
# fuzz-work/<name>-crash-* (or -leak-, -timeout-) and the run fails. Some
# fuzzers change their working folder, so every path given them is a full one.
set -euo pipefail
build=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
data=$root/build/data
work=$root/fuzz-work
seeds=$work/seeds
parallel=8
shopt -s nullglob
mkdir -p "$work" "$seeds"

# --- seeds from the generated data folder -----------------------------------
seed_folder() { rm -rf "${seeds:?}/$1"; mkdir -p "$seeds/$1"; echo "$seeds/$1"; }
if [ -d "$data" ]; then
  mapfile -t pictures < <(find "$data/Bmp" -name '*.BMP' -size -8k | sort | head -n 16)
  cp "${pictures[@]}" "$(seed_folder bmp_file)/"
  mapfile -t sounds < <(find "$data/Wav" -name '*.WAV' -size -12k | sort | head -n 4)
  cp "${sounds[@]}" "$(seed_folder wav_file)/"
  d=$(seed_folder palette)
  { printf '\144\000'; cat "$data/KROMBIT.PAL"; } > "$d/gamma100.pal"
  # Levels: their first records, read as a level (first byte 0) and pasted
  # as the editor's clipboard (first byte 1).
  d=$(seed_folder level)
  for level in "$data"/*.kql; do
    name=$(basename "$level" .kql)
    { printf '\000'; head -n 40 "$level"; } > "$d/$name-whole"
    { printf '\001TYPE=CUT FILE;GAMESTART=0;BACKSTART=0;\n'; sed -n '2,30p' "$level"; } > "$d/$name-cut"
  done
  # Levels opened in the editor: a move of the selection (two bytes) and a
  # choice of context commands (one byte) before the level.
  d=$(seed_folder editor_level)
  for level in "$data"/*.kql; do
    { printf '\005\373\002'; head -n 60 "$level"; } > "$d/$(basename "$level" .kql)"
  done
  # The definition file in pieces of about thirty definitions each, every
  # piece headed by the standard types the game looks up.
  d=$(seed_folder definitions)
  awk -v out="$d/piece" '
    /^TYPE=/ { if (++n % 30 == 1) { ++piece } }
    { if (piece) print > (out piece) }' "$data/WATER.KQS"
  # The archives, built once by a headless start of the program, in
  # pieces: the fuzzers take inputs of up to 64 KB (colour maps 140 KB).
  if [ -x "$root/build/app/krombit" ]; then
    archives=$work/data-archives
    if [ ! -f "$archives/Bitmaps.dat" ]; then
      rm -rf "$archives"; cp -r "$data" "$archives"
      "$root/build/app/krombit" --headless --frames 1 --data "$archives" --play demo.kql >/dev/null 2>&1 || true
    fi
    for pair in image_archive:Bitmaps.dat sound_archive:Wave.dat colour_maps:CMaps.dat data_objects:Gravity.dat; do
      name=${pair%%:*} archive=$archives/${pair#*:}
      [ -f "$archive" ] || continue
      d=$(seed_folder "$name")
      head -c 60000 "$archive" > "$d/start"
      tail -c 60000 "$archive" > "$d/end"
    done
    head -c 140000 "$archives/CMaps.dat" > "$seeds/colour_maps/two-maps"
  fi
fi
cp "$root/tests/app/climb_and_fire.txt" "$(seed_folder input_script)/"
cp "$root/tests/app/eight_players.ini" "$(seed_folder settings_file)/"

# --- the runs -----------------------------------------------------------------
# A finding of the sanitizers must end a fuzzer's run, or it keeps no input.
if [ -x "$build/fuzz/sanitizer_finding_ends_the_run" ] && "$build/fuzz/sanitizer_finding_ends_the_run" >/dev/null 2>&1; then
  echo "the fuzz build goes on after a sanitizer finding: configure it with -fno-sanitize-recover=all"; exit 1
fi
run_one() {
  local fuzzer=$1 name=${1##*/fuzz_} length=65536
  local corpus=$work/$name
  mkdir -p "$corpus"
  case $name in
    colour_maps) length=140000 ;;
    level|definitions|editor_level)
      # The game writes its archives into its data folder.
      mkdir -p "$work/data-$name"
      [ -d "$data" ] && cp -ru "$data/." "$work/data-$name/"
      export KQ_FUZZ_DATA=$work/data-$name ;;
  esac
  local sources=("$corpus")
  [ -d "$seeds/$name" ] && sources+=("$seeds/$name")
  [ -d "$root/fuzz/corpus/$name" ] && sources+=("$root/fuzz/corpus/$name")
  "$fuzzer" -max_total_time="$seconds" -max_len="$length" -rss_limit_mb=2048 -timeout=30 \
    -artifact_prefix="$work/$name-" -print_final_stats=0 "${sources[@]}" > "$work/$name.log" 2>&1
}

fuzzers=("$build"/fuzz/fuzz_*)
declare -A pid_of=()
failed=()
wait_for_one() {
  local done_pid status=0
  wait -n -p done_pid || status=$?
  for name in "${!pid_of[@]}"; do
    [ "${pid_of[$name]}" = "$done_pid" ] || continue
    if [ "$status" -eq 0 ]; then
      echo "fuzzed $name for ${seconds}s ($(grep -Eo 'cov: [0-9]+' "$work/$name.log" | tail -n 1))"
    else
      echo "fuzzer $name found a fault:"; tail -n 30 "$work/$name.log"; failed+=("$name")
    fi
    unset "pid_of[$name]"
  done
}
for fuzzer in "${fuzzers[@]}"; do
  [ -x "$fuzzer" ] || continue
  while [ "${#pid_of[@]}" -ge "$parallel" ]; do wait_for_one; done
  name=${fuzzer##*/fuzz_}
  run_one "$fuzzer" & pid_of[$name]=$!
done
while [ "${#pid_of[@]}" -gt 0 ]; do wait_for_one; done
[ "${#failed[@]}" -eq 0 ] || { echo "fuzzers with faults: ${failed[*]}"; exit 1; }
