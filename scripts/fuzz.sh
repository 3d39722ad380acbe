#!/usr/bin/env bash
# Builds the fuzz targets under fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz, replays every input kept under
# tests/fuzz_cases/ (each once), then fuzzes each target for a fixed time,
# starting from the seeds under fuzz/corpus/. Any crash fails the run and
# leaves its input in build/fuzz/found/TARGET/.
#   FUZZ_SECS   seconds per target (default 15)
#   JOBS        compile jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${FUZZ_SECS:-15}
build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

status=0
summary=()
for exe in "$build"/*_fuzz; do
  name=$(basename "$exe" _fuzz)
  kept="tests/fuzz_cases/$name"
  if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
    if ! "$exe" -runs=1 "$kept"/* >"$build/$name.replay.log" 2>&1; then
      echo "fuzz: $name fails on a kept case:" >&2
      tail -40 "$build/$name.replay.log" >&2
      status=1
      continue
    fi
  fi
  work="$build/corpus/$name"
  found="$build/found/$name"
  rm -rf "$work" "$found"
  mkdir -p "$work" "$found"
  cp fuzz/corpus/"$name"/* "$work"/
  if ! (cd "$found" && "$root/$exe" -max_total_time="$secs" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 "$root/$work" >"$root/$build/$name.log" 2>&1); then
    echo "fuzz: $name found a crash; its input is in $found (copy it to $kept to keep it):" >&2
    tail -60 "$build/$name.log" >&2
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/$name.log" | tail -1 | awk '{print $2}')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$build/$name.log" | tail -1)
  summary+=("$(printf '%-14s %9s runs in %ss, %s' "$name" "${runs:-?}" "$secs" "${cov:-no coverage}")")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $status
