#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the tests under AddressSanitizer and UBSan
# (developer preset), then a minute of fuzzing of the push-link frame reader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
bash scripts/fuzz.sh "${CORVANE_FUZZ_SECONDS:-60}"
ctest --preset dev
