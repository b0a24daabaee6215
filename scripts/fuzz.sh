#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (60 s by default):
#   scripts/fuzz.sh [SECONDS]
# A crash leaves its input in build/fuzz/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

run() {
  local name="$1" max_len="$2"
  local corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for $seconds s"
  (cd build/fuzz && "./bin/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "corpus/$name" "../../tests/fuzz/corpus/$name")
}

# Long enough for a few frames of the largest size.
run push_frame_fuzz 200000
