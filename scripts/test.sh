#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the tests under AddressSanitizer and UBSan
# (developer preset), then every libFuzzer target for a bounded time (20 s each, several at once).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
bash scripts/fuzz.sh "${CORVANE_FUZZ_SECONDS:-20}"
ctest --preset dev
