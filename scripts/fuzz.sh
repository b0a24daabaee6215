#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs every one for a bounded time, several at once:
#   scripts/fuzz.sh [SECONDS]        (SECONDS per target, 20 by default)
# The targets and their longest inputs are listed in build/fuzz/fuzz-targets.txt. A crash leaves
# its input in build/fuzz/ and makes the script fail, after every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

jobs=$(nproc 2>/dev/null || echo 2)
logs=build/fuzz/logs
mkdir -p "$logs"

run() {
  local name="$1" max_len="$2"
  local corpus="build/fuzz/corpus/$name" seeds="tests/fuzz/corpus/$name"
  mkdir -p "$corpus" "$seeds"
  (cd build/fuzz && "./bin/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "corpus/$name" "../../$seeds") >"$logs/$name.log" 2>&1
}

failed=()
pids=()
names=()
while read -r name max_len; do
  [ -n "$name" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  echo "fuzzing $name for $seconds s"
  run "$name" "$max_len" &
  pids+=($!)
  names+=("$name")
done < build/fuzz/fuzz-targets.txt

for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    grep -h -E '^stat::number_of_executed_units' "$logs/${names[$i]}.log" | sed "s/^/${names[$i]}: /" || true
  else
    failed+=("${names[$i]}")
    tail -n 40 "$logs/${names[$i]}.log"
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found a fault in: ${failed[*]}"
  exit 1
fi
